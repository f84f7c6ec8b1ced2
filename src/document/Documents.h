// The three documents of a program and the current-document pointer.
//
// A program's home of process-wide objects (engine/ProcessObjects.h) owns its set and registers it
// here, so that code below the engine reaches it through documents(); tests build a DocumentSet of
// their own.
#pragma once

#include <memory>

#include "document/AppData.h"

namespace zov {

struct DocumentSet {
    DocumentSet();  // three fresh documents on the heap; current = A

    std::unique_ptr<AppData> A;  // the working document
    std::unique_ptr<AppData> B;  // a sub-menu file called during a run
    std::unique_ptr<AppData> C;  // scratch: group copy and paste, unscaled geometry, store normaliser
    AppData* current;            // the document the readers fill and the run engine draws from

    void use_A() { current = A.get(); }
    void use_B() { current = B.get(); }
};

// Makes `documents` the process's documents (nullptr: none). The owner registers them and takes them
// back before they go; a second set while one is registered is refused (false).
bool register_documents(DocumentSet* documents);

// The process's documents; aborts when none are registered.
DocumentSet& documents();

}  // namespace zov
