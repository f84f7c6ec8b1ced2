// The user's answers for tests: every message, question and password request recorded in order,
// answered from a script. One fake for every floor that asks.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "document/UserPrompt.h"

namespace zov::testing {

class FakePrompt : public UserPrompt {
public:
    struct Asked {
        std::string kind;  // "message", "question", "password"
        wxString message;
        wxString caption;
        MessageIcon icon = MessageIcon::None;                  // messages
        QuestionButtons buttons = QuestionButtons::OkCancel;  // questions
    };

    std::deque<std::optional<wxString>> passwords;  // answers to ask_password; none left: Cancel
    std::deque<bool> answers;                       // answers to ask, in order; none left: `answer`
    bool answer = false;                            // Cancel (No) unless a test says otherwise
    std::function<void()> while_open;               // runs while a box is "shown"
    std::vector<Asked> asked;

    void show_message(const wxString& message, const wxString& caption, MessageIcon icon) override {
        asked.push_back({"message", message, caption, icon, QuestionButtons::OkCancel});
        if (while_open) while_open();
    }
    bool ask(const wxString& message, const wxString& caption, QuestionButtons buttons) override {
        asked.push_back({"question", message, caption, MessageIcon::None, buttons});
        if (while_open) while_open();
        if (answers.empty()) return answer;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<wxString> ask_password(const wxString& message, const wxString& caption) override {
        asked.push_back({"password", message, caption, MessageIcon::None, QuestionButtons::OkCancel});
        if (while_open) while_open();
        if (passwords.empty()) return std::nullopt;
        auto a = passwords.front();
        passwords.pop_front();
        return a;
    }

    int count(const std::string& kind) const {
        int n = 0;
        for (const Asked& a : asked) n += a.kind == kind;
        return n;
    }
};

}  // namespace zov::testing
