// zov_wxrun: plays an application. MyApp::OnInit decides the file from the executable's name or the
// command line, claims the process number, creates the process-wide objects in their order, loads
// the file (or asks for one), places and shows the drawing window and starts the run.
#pragma once

#include <memory>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/string.h>

#include "engine/ProcessObjects.h"
#include "engine/RunHost.h"
#include "runtime/FileLoader.h"

namespace zov {

class RunDrawWin;

// The runtime's home: the process-wide objects of both programs, and its file loader, created after
// the prompt and before the drawing window, and its host around a run.
class RuntimeObjects : public ProcessObjects {
public:
    FileLoader& create_loader();
    FileLoader* loader() const { return loader_.get(); }
    RunDrawWin* run_drawing() const;
    RuntimeRunHost& host() { return host_; }

private:
    RuntimeRunHost host_;
    std::unique_ptr<FileLoader> loader_;
};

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
    std::unique_ptr<wxFileName> executable_;
    // Goes with the application object, after the toolkit has destroyed the windows.
    RuntimeObjects objects_;
};

}  // namespace zov
