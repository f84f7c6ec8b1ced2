// The editor's main frame "Command Window": a notebook with the nine pages (main, test, the element
// pages, commands, actions, system). Selecting a page tells the drawing window what is edited and
// refreshes the page; selecting "test" runs the application. The frame also ends the editor: "programm
// quit" writes the configuration first, closing a frame by its title bar does not.
#pragma once

#include <functional>
#include <memory>

#include <wx/frame.h>
#include <wx/notebook.h>

#include "document/SettingsRecord.h"
#include "editor/DrawingPages.h"
#include "editor/EditDrawWin.h"
#include "editor/EditorHost.h"
#include "editor/PageSelection.h"
#include "engine/RunEngine.h"

namespace zov {

class ActMenue;
class ComMenue;
class GroupMenue;
class KeyMenue;
class MainMenue;
class ObjMenue;
class SysMenue;
class TestMenue;
class TestPaMenue;
class WinMenue;

class ComWin : public wxFrame, public EditorEnd, public PageSelection, public DrawingPages {
public:
    // Creates the pages and, through the editor's home, the run engine with this frame as its host.
    explicit ComWin(const wxString& title);
    ~ComWin() override;

    // The undo store's page: a page change as the user's, so that the page shown is the one the
    // document and the drawing window's popup work on.
    void show_page(EditorPage page) override;

    // The drawing window's calls into the pages: refreshes after mouse edits and the popups' entries.
    void refresh_page(EditorPage page) override;
    void select_command_of_key() override;
    void select_action_of_key() override;
    void run_page_operation(EditorPage page, PageOperation operation) override;

    void on_page_changed(wxBookCtrlEvent& event);
    // "programm quit": the configuration written, then the editor ended.
    void on_quit(wxCommandEvent& event);
    // The end without the configuration: the run's timer stopped, the process number given back, the
    // block left (an owner removes it) once, both frames gone.
    void end_editor() override;

    // Writes the configuration; the program sets it (nothing written without one).
    void set_configuration_writer(std::function<void()> writer) { write_configuration_ = std::move(writer); }

    wxNotebook* notebook() const { return notebook_; }
    MainMenue* main_page() const { return main_page_; }
    TestMenue* engine() const { return engine_; }
    WinMenue* window_page() const { return window_page_; }
    KeyMenue* key_page() const { return key_page_; }
    ObjMenue* object_page() const { return object_page_; }
    GroupMenue* group_page() const { return group_page_; }
    ComMenue* command_page() const { return command_page_; }
    ActMenue* action_page() const { return action_page_; }
    SysMenue* system_page() const { return system_page_; }
    // The report windows' rectangle the system page keeps until quit.
    SettingsRect system_text_rect() const;
    bool ending() const { return ending_; }

private:
    void on_close(wxCloseEvent& event);

    MainMenue* main_page_ = nullptr;
    TestMenue* engine_ = nullptr;
    TestPaMenue* test_page_ = nullptr;
    WinMenue* window_page_ = nullptr;
    KeyMenue* key_page_ = nullptr;
    ObjMenue* object_page_ = nullptr;
    GroupMenue* group_page_ = nullptr;
    ComMenue* command_page_ = nullptr;
    ActMenue* action_page_ = nullptr;
    SysMenue* system_page_ = nullptr;
    wxNotebook* notebook_ = nullptr;

    std::unique_ptr<EditorRunHost> host_;
    std::function<void()> write_configuration_;
    bool ending_ = false;
};

}  // namespace zov
