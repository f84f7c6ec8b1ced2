/*
 * Feeds messages, yes/no questions and password requests from one queue, each through the same
 * check of kind and message text. Each caller then turns the expectation it gets back into its own
 * kind of result, with no expectation counting as Cancel.
 */
#include "editor/harness/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <wx/defs.h>

namespace zov::test {

void ScriptedPrompts::expect_box(const wxString& message_part, int answer) {
    // The false marks a box, which covers both plain messages and questions; the two are not told
    // apart when matched.
    expected_.push_back({false, message_part, answer, std::nullopt});
}

void ScriptedPrompts::expect_password(const wxString& message_part, std::optional<wxString> answer) {
    expected_.push_back({true, message_part, 0, std::move(answer)});
}

void ScriptedPrompts::check_all_answered() {
    for (const Expected& e : expected_)
        ADD_FAILURE() << "expected a question containing \"" << e.message_part.utf8_string() << "\", never asked";
    expected_.clear();
}

std::optional<ScriptedPrompts::Expected> ScriptedPrompts::take(bool password, const wxString& message,
                                                               const wxString& caption) {
    asked.push_back(caption + ": " + message);
    // Only the message is searched, not the caption. On a mismatch the expectation stays queued,
    // so one wrong question can also make later ones fail.
    if (expected_.empty() || expected_.front().password != password ||
        !message.Contains(expected_.front().message_part)) {
        ADD_FAILURE() << "unexpected question \"" << caption.utf8_string() << "\": \"" << message.utf8_string()
                      << "\"; answered with Cancel";
        return std::nullopt;
    }
    Expected e = expected_.front();
    expected_.pop_front();
    return e;
}

void ScriptedPrompts::show_message(const wxString& message, const wxString& caption, MessageIcon /*icon*/) {
    // A message has no result, but it must still use up its expectation.
    take(false, message, caption);
}

bool ScriptedPrompts::ask(const wxString& message, const wxString& caption, QuestionButtons /*buttons*/) {
    // Unexpected: as the box's Cancel (No) would answer.
    const std::optional<Expected> e = take(false, message, caption);
    return e && (e->answer == wxOK || e->answer == wxYES);
}

std::optional<wxString> ScriptedPrompts::ask_password(const wxString& message, const wxString& caption) {
    const std::optional<Expected> e = take(true, message, caption);
    // Both a scripted Cancel and an unexpected request give nothing, while an empty password is a
    // real answer.
    return e ? e->text : std::nullopt;
}

}  // namespace zov::test
