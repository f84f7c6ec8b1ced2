// Answers the file dialogs the code opens through its FileChooser seam, in the order a test names them:
// an open or a save dialog whose title holds a given text, ended with a chosen file (and filter) or
// Cancel. A dialog nobody expects, or one of the other kind, fails the test and is answered as Cancel.
// What each dialog was asked with (title, start folder, start file, filters) is kept for the test.
#pragma once

#include <deque>
#include <optional>

#include "engine/FileChooser.h"

namespace zov::test {

class ScriptedChooser final : public FileChooser {
public:
    enum class Kind { Open, Save };

    struct Asked {
        Kind kind;
        FileRequest request;
    };

    // The next dialog is an open (save) dialog whose title contains title_part; nothing answers Cancel.
    void expect_open(const wxString& title_part, std::optional<ChosenFile> answer);
    void expect_save(const wxString& title_part, std::optional<ChosenFile> answer);

    std::size_t pending() const { return expected_.size(); }
    // Fails the test for every expected dialog that never came.
    void check_all_answered();

    // Every dialog asked for, in order.
    std::deque<Asked> asked;

    std::optional<ChosenFile> choose_open(const FileRequest& request) override;
    std::optional<ChosenFile> choose_save(const FileRequest& request) override;

private:
    struct Expected {
        Kind kind;
        wxString title_part;
        std::optional<ChosenFile> answer;
    };
    std::optional<ChosenFile> answer(Kind kind, const FileRequest& request);

    std::deque<Expected> expected_;
};

}  // namespace zov::test
