// zov_wxrun: plays an application. MyApp::OnInit decides the file from the executable's name or the
// command line, claims the process number, creates the process-wide objects in their order, loads
// the file (or asks for one), places and shows the drawing window and starts the run.
#pragma once

#include <memory>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/string.h>

#include "engine/Platform.h"
#include "engine/RunHost.h"

namespace zov {

class ComMem;
class FileLoader;
class RunDrawWin;
class TestMenue;
class MessageBoxPrompt;

// The process-wide objects besides the documents and the settings (which have their own places);
// created by MyApp::OnInit and alive until the process ends.
struct RuntimeObjects {
    ComMem* link = nullptr;
    FileLoader* loader = nullptr;
    RunDrawWin* drawing = nullptr;
    TestMenue* engine = nullptr;
};
RuntimeObjects& runtime_objects();

class MyApp : public wxApp {
public:
    MyApp();
    ~MyApp() override;

    bool OnInit() override;
    int OnExit() override;

    long test_number() const { return test_number_; }
    const wxString& code() const { return code_; }

private:
    // Ends a start-up that goes no further: the claim given back, the block left, the window gone.
    bool give_up(bool claimed);

    long test_number_ = 0;
    wxString code_;
    RunDrawWin* drawing_ = nullptr;
    std::unique_ptr<wxFileName> executable_;

    std::unique_ptr<UserPrompt> prompt_;
    RuntimeRunHost host_;
    AsyncProcessStarter starter_;
    MachineShutdown shutdown_;
};

}  // namespace zov
