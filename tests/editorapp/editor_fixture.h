// An editor built in the test process: its own documents, settings and block, a recording prompt in
// place of the boxes and the harness's scripted file dialogs, the main frame with its notebook and the editor's drawing window.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filefn.h>

#include "document/Documents.h"
#include "document/EditorSettings.h"
#include "editor/EditDrawWin.h"
#include "editor/EditorObjects.h"
#include "editorapp/ComWin.h"
#include "editor/harness/ScriptedChooser.h"
#include "editorapp/MainMenue.h"
#include "engine/FileChooser.h"
#include "engine/TestMenue.h"
#include "engine/link/ComMem.h"
#include "engine/shm_name.h"

namespace zov::test {

struct RecordingPrompt final : UserPrompt {
    std::vector<wxString> messages;
    bool answer_ok = true;
    void show_message(const wxString& message, const wxString&, MessageIcon) override { messages.push_back(message); }
    bool ask(const wxString& message, const wxString&, QuestionButtons) override {
        messages.push_back(message);
        return answer_ok;
    }
    std::optional<wxString> password;  // the answer to every password question; none: Cancel
    int password_questions = 0;
    std::optional<wxString> ask_password(const wxString&, const wxString&) override {
        ++password_questions;
        return password;
    }
};

inline std::filesystem::path fixtures() { return std::filesystem::path(std::getenv("ZOV_TEST_DATA")); }

class EditorAppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        cwd_ = wxGetCwd();
        ::setenv("ZOV_SHM_NAME", shm.c_str(), 1);
        home = std::make_unique<EditorObjects>();
        DocumentSet& documents = home->create_documents();
        documents.use_A();
        home->create_link().take_ownership();
        home->create_undo_store();
        home->install_settings(std::make_unique<EditorSettings>(wxGetCwd()));
        auto owned = std::make_unique<RecordingPrompt>();
        prompt = owned.get();
        home->install_prompt(std::move(owned));
        home->chooser = &chooser;
        frame = new ComWin("Command Window");
        home->adopt_main_frame(frame);
    }

    // The drawing window as the start-up makes it, after the frame.
    EditDrawWin& make_drawing() {
        DrawWinSetup setup;
        setup.documents = home->documents();
        setup.settings = home->settings();
        setup.block = link().block();
        drawing = new EditDrawWin(setup, link(), *home->settings());
        drawing->set_end(frame);
        drawing->set_pages(frame);
        drawing->set_undo(home->undo());
        drawing->attach_engine(frame->engine(), frame->engine());
        home->adopt_drawing(drawing);
        return *drawing;
    }

    void TearDown() override {
        chooser.check_all_answered();
        if (frame && !frame->ending()) frame->end_editor();
        for (int i = 0; i < 5; ++i) wxTheApp->ProcessIdle();
        home.reset();
        wxSetWorkingDirectory(cwd_);
    }

    // A click on an enabled button as the toolkit delivers it.
    static void click_button(wxButton* b) {
        ASSERT_TRUE(b->IsEnabled()) << b->GetLabel();
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(e);
    }

    MainMenue& main_page() { return *frame->main_page(); }
    MaComandPanel& files() { return *main_page().command_panel(); }
    MaInfoPanel& labels() { return *main_page().info_panel(); }
    AppData& A() { return *home->documents()->A; }
    AppData& current() { return *home->documents()->current; }
    ComMem& link() { return *home->link(); }
    EditorSettings& settings() { return *home->editor_settings(); }
    int undo_steps() { return home->undo()->undo_steps(); }
    // One recorded edit, so that emptying the history shows.
    void record_edit() {
        A().pending_change = PendingChange::Modify;
        home->undo()->push_undo(EditorPage::Win, 1, 0);
    }

    ShmName shm{"ed"};
    std::unique_ptr<EditorObjects> home;
    RecordingPrompt* prompt = nullptr;
    ScriptedChooser chooser;
    ComWin* frame = nullptr;
    EditDrawWin* drawing = nullptr;
    wxString cwd_;
};

}  // namespace zov::test
