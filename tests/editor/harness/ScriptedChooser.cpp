/*
 * Answers open and save requests from one shared queue, so their relative order matters: an
 * expected save at the front makes an open request fail. A failed request is answered as Cancel
 * and uses up no expectation.
 */
#include "editor/harness/ScriptedChooser.h"

#include <gtest/gtest.h>

namespace zov::test {

namespace {

const char* name_of(ScriptedChooser::Kind kind) { return kind == ScriptedChooser::Kind::Open ? "open" : "save"; }

}  // namespace

void ScriptedChooser::expect_open(const wxString& title_part, std::optional<ChosenFile> answer) {
    expected_.push_back({Kind::Open, title_part, std::move(answer)});
}

void ScriptedChooser::expect_save(const wxString& title_part, std::optional<ChosenFile> answer) {
    expected_.push_back({Kind::Save, title_part, std::move(answer)});
}

void ScriptedChooser::check_all_answered() {
    for (const Expected& e : expected_)
        ADD_FAILURE() << "expected a file " << name_of(e.kind) << " dialog titled with \""
                      << e.title_part.utf8_string() << "\", never opened";
    expected_.clear();
}

std::optional<ChosenFile> ScriptedChooser::answer(Kind kind, const FileRequest& request) {
    // Recorded before the check, so unexpected requests show up in the list too.
    asked.push_back({kind, request});
    // The title needs only to contain the expected text: "Save" accepts "Save as", with case
    // respected, and an empty text accepts every title.
    if (expected_.empty() || expected_.front().kind != kind || !request.message.Contains(expected_.front().title_part)) {
        ADD_FAILURE() << "unexpected file " << name_of(kind) << " dialog \"" << request.message.utf8_string()
                      << "\"; answered with Cancel";
        return std::nullopt;
    }
    // An empty answer here is a scripted Cancel, which the caller cannot tell from the refusal
    // above except by the recorded failure.
    std::optional<ChosenFile> chosen = std::move(expected_.front().answer);
    expected_.pop_front();
    return chosen;
}

std::optional<ChosenFile> ScriptedChooser::choose_open(const FileRequest& request) {
    return answer(Kind::Open, request);
}

std::optional<ChosenFile> ScriptedChooser::choose_save(const FileRequest& request) {
    return answer(Kind::Save, request);
}

}  // namespace zov::test
