// The editor's home of process-wide objects: the common home (documents, link, settings, prompt, run
// engine, drawing window) plus what only the editor keeps: the undo store, the main frame, the main
// page's load operations and labels, and the file chooser. Created by MyApp::OnInit in the start-up's
// order and alive until the process ends; tests make one of their own. Pages and panels reach the
// objects here at the moment they need them, so the drawing window, made after the main frame, is
// simply still missing while the frame is built.
#pragma once

#include <memory>

#include <wx/frame.h>
#include <wx/weakref.h>

#include "editor/UndoStore.h"
#include "engine/ProcessObjects.h"

namespace zov {

class AppFileReader;
class EditDrawWin;
class FileChooser;
class FileLabels;

class EditorObjects final : public ProcessObjects {
public:
    EditorObjects() = default;
    ~EditorObjects() override;

    // After the documents: works on document A.
    UndoStore& create_undo_store();
    UndoStore* undo() const { return undo_.get(); }

    EditorSettings* editor_settings() const { return dynamic_cast<EditorSettings*>(settings()); }
    EditDrawWin* edit_drawing() const;

    // The main frame belongs to the toolkit; the reference empties when it is destroyed.
    void adopt_main_frame(wxFrame* frame) { main_frame_ = frame; }
    wxFrame* main_frame() const { return main_frame_.get(); }

    AppFileReader* files = nullptr;  // the main page's load operations (the main frame sets them)
    FileLabels* labels = nullptr;    // the main page's info panel
    FileChooser* chooser = nullptr;  // "read file" and "store file"

private:
    std::unique_ptr<UndoStore> undo_;
    wxWeakRef<wxFrame> main_frame_;
};

// The living editor home; aborts when there is none.
EditorObjects& editor_objects();

}  // namespace zov
