// zov_wx: the editor. MyApp::OnInit creates the process-wide objects in their order, reads the command
// line and the configuration, claims a process number for a test start, makes the main frame and the
// drawing window and then reopens the last file, opens the file given, runs a test start or starts
// empty. "programm quit" writes the configuration back (ComWin).
#pragma once

#include <memory>

#include <wx/app.h>
#include <wx/string.h>

#include "editor/EditorObjects.h"
#include "engine/FileChooser.h"

namespace zov {

class ComWin;
class EditDrawWin;
struct AppData;
struct EditorSettings;

// The end of a start with a file (given, or the last one): the main page's folder and file name when
// the file was loaded, the saved rectangle of the main frame and position of the drawing window, page
// "main", both frames shown.
void show_file_start(ComWin& frame, EditDrawWin& drawing, const EditorSettings& settings, bool loaded);

// A test start's -f: the drawing window full screen in screen mode 1; with -s the elements of document
// A scaled first by the display's size over window 1's and the buffer made the display's size.
void show_test_full_screen(EditDrawWin& drawing, AppData& a);

class MyApp : public wxApp {
public:
    MyApp();
    ~MyApp() override;

    bool OnInit() override;
    int OnExit() override;

    long test_number() const { return test_number_; }
    const wxString& code() const { return code_; }
    ComWin* main_frame() const { return main_frame_; }
    EditDrawWin* drawing() const { return drawing_; }

private:
    // A start that goes no further: the block left, nothing kept.
    bool give_up();
    // "programm quit"'s first half: the frames' and pages' geometry and the 48 keys written.
    void write_configuration_at_quit();

    long test_number_ = 0;
    wxString code_;
    ComWin* main_frame_ = nullptr;
    EditDrawWin* drawing_ = nullptr;
    wxString tool_font_description_;

    std::unique_ptr<EditorObjects> home_;
    FileDialogChooser chooser_;
};

}  // namespace zov
