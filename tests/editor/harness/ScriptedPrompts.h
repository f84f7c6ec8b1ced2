// Answers the questions the code asks the user through its prompt seams, in the order a test names
// them. A question nobody expects fails the test and is answered as Cancel would answer it.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "document/UserPrompt.h"

namespace zov::test {

class ScriptedPrompts final : public UserPrompt {
public:
    // The next question or message must contain this text in its message; a question gets the answer
    // (wxOK or wxYES answer true, wxCANCEL or wxNO false; a message ignores it); a password the text,
    // nothing for Cancel.
    void expect_box(const wxString& message_part, int answer);
    void expect_password(const wxString& message_part, std::optional<wxString> answer);

    std::size_t pending() const { return expected_.size(); }
    void check_all_answered();

    // What was asked, in order, as "caption: message".
    std::deque<wxString> asked;

    void show_message(const wxString& message, const wxString& caption, MessageIcon icon) override;
    bool ask(const wxString& message, const wxString& caption, QuestionButtons buttons) override;
    std::optional<wxString> ask_password(const wxString& message, const wxString& caption) override;

private:
    struct Expected {
        bool password = false;
        wxString message_part;
        int answer = 0;
        std::optional<wxString> text;
    };
    // The expectation for this question, or nothing (and a failure) when it is not the next one.
    std::optional<Expected> take(bool password, const wxString& message, const wxString& caption);

    std::deque<Expected> expected_;
};

}  // namespace zov::test
