// The three documents of a program and the current-document pointer.
//
// A program creates them once at start-up (create_documents) and keeps them until it ends; tests build
// a DocumentSet of their own.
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

// Creates the process's documents; later calls return the same set. Never destroyed.
DocumentSet& create_documents();

// The process's documents; create_documents must have run.
DocumentSet& documents();

}  // namespace zov
