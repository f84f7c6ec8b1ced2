// What differs between the editor's test mode and the runtime around a run: the editor hides its
// main frame while a run plays and returns to the page it came from; the runtime has no main frame.
#pragma once

#include <wx/string.h>

#include "document/Codes.h"

namespace zov {

class RunDrawSink;

enum class RunProgram { Editor, Runtime };

class RunHost {
public:
    virtual ~RunHost() = default;

    // The runtime copies the diagram set-ups into the shared variables before the start commands;
    // the editor draws its alternate looks.
    virtual RunProgram program() const = 0;

    // A run starts: the editor hides its main frame.
    virtual void hide_main_frame() = 0;
    // A run stops: the editor raises its main frame and selects that page of its notebook.
    virtual void show_page(EditorPage page) = 0;
    // After a stop: the editor shows its main frame again.
    virtual void show_main_frame() = 0;

    // The program ends: the editor closes the drawing window and its main frame, the runtime closes
    // the drawing window by force. The drawing window may be missing.
    virtual void close_program(RunDrawSink* drawing) = 0;
};

// The runtime: no main frame, and the end of the program closes the drawing window by force.
class RuntimeRunHost final : public RunHost {
public:
    RunProgram program() const override { return RunProgram::Runtime; }
    void hide_main_frame() override {}
    void show_page(EditorPage) override {}
    void show_main_frame() override {}
    void close_program(RunDrawSink* drawing) override;
};

// Reads application data files for the run engine; the editor's main page and the runtime's file
// loader implement it.
class AppFileReader {
public:
    virtual ~AppFileReader() = default;

    // Reads the file into the current document by its extension ("ndat"/"nsub" text, "qdat"/"qsub"
    // binary) without clearing it first; nothing for another extension. Read errors are the reader's.
    virtual void read_file_by_extension(const wxString& path) = 0;

    // "chain to programm": loads the file into document A, which is current and already cleared.
    // The editor loads it as its main page does; the runtime reads it by extension.
    virtual void load_program(const wxString& path) = 0;
};

}  // namespace zov
