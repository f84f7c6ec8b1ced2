// The home of a program's process-wide objects: one object that owns them, creates them in a fixed
// order and lets them go in the reverse order.
//
// Creation order; each step needs the ones before it:
//   1. the documents A, B, C and the current-document pointer
//   2. the link to the shared block
//   3. the settings (the runtime's or the editor's build)
//   4. the way to ask the user
//   5. the drawing window and the run engine, in the order the program needs them: the runtime creates
//      its window first, the editor's main frame creates the engine before the window exists.
// A program derives its own home from this one for what only it keeps (the runtime its file loader,
// the editor its undo store and main frame) and creates those between the steps that they need.
//
// While a home lives it is the process's (process_objects()), and its documents and settings are the
// ones documents() and settings() answer below the engine. Both programs wire the run engine through
// run_services, so that what the engine works on comes from here and only the host around a run and
// the reading of files are the program's own.
#pragma once

#include <memory>

#include <wx/weakref.h>

#include "document/Documents.h"
#include "document/EditorSettings.h"
#include "document/UserPrompt.h"
#include "engine/OwnerHeartbeat.h"
#include "engine/Platform.h"
#include "engine/RunEngine.h"
#include "engine/RunHost.h"
#include "engine/TestMenue.h"
#include "engine/link/ComMem.h"
#include "ZovClasses/DrawWin.h"

namespace zov {

class ProcessObjects {
public:
    // Empty. Throws std::logic_error when another home lives.
    ProcessObjects();
    // A drawing window the toolkit has not destroyed yet goes first, then the rest in reverse order.
    virtual ~ProcessObjects();
    ProcessObjects(const ProcessObjects&) = delete;
    ProcessObjects& operator=(const ProcessObjects&) = delete;

    // Each step throws std::logic_error when a step before it is missing or it ran already.
    DocumentSet& create_documents();
    // Throws SharedMemoryError when there is no usable block; nothing is kept then. From here on, while
    // this process owns the block, an OwnerHeartbeat keeps the heartbeat at 0.
    ComMem& create_link();
    RuntimeSettings& install_settings(std::unique_ptr<RuntimeSettings> settings);
    UserPrompt& install_prompt(std::unique_ptr<UserPrompt> prompt);

    // The drawing window belongs to the toolkit, which destroys it when it closes; the home keeps a
    // reference that empties then. An engine that exists draws into it from now on.
    void adopt_drawing(DrawWin* drawing);

    // The run engine, wired by run_services; the drawing window may come later (adopt_drawing).
    TestMenue& create_engine(RunHost& host, AppFileReader& files);

    // What the run engine works on: everything from here, with the program's host and file reader.
    RunServices run_services(RunHost& host, AppFileReader& files) const;

    DocumentSet* documents() const { return documents_.get(); }
    ComMem* link() const { return link_.get(); }
    RuntimeSettings* settings() const { return settings_.get(); }
    UserPrompt* prompt() const { return prompt_.get(); }
    DrawWin* drawing() const { return drawing_.get(); }
    TestMenue* engine() const { return engine_.get(); }
    ProcessStarter& processes() const { return *processes_; }
    ShutdownLayer& shutdown() const { return *shutdown_; }

private:
    void require(bool present, const char* what) const;

    // Both programs start programs and shut the machine down the same way; nothing to order.
    std::unique_ptr<ProcessStarter> processes_;
    std::unique_ptr<ShutdownLayer> shutdown_;

    std::unique_ptr<DocumentSet> documents_;
    std::unique_ptr<ComMem> link_;
    std::unique_ptr<OwnerHeartbeat> heartbeat_;
    std::unique_ptr<RuntimeSettings> settings_;
    std::unique_ptr<UserPrompt> prompt_;
    wxWeakRef<DrawWin> drawing_;
    std::unique_ptr<TestMenue> engine_;
};

// The living home; aborts when there is none.
ProcessObjects& process_objects();

}  // namespace zov
