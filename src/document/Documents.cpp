/*
 * Keeps one process-wide pointer to a document set it does not own; registering null clears it,
 * and registering the same set again succeeds.
 */
#include "document/Documents.h"

#include <cstdio>
#include <cstdlib>

namespace zov {

namespace {
DocumentSet* g_documents = nullptr;  // owned by the process's home
}

// `current` is declared after A, so A already exists when its address is taken.
DocumentSet::DocumentSet()
    : A(std::make_unique<AppData>()), B(std::make_unique<AppData>()), C(std::make_unique<AppData>()), current(A.get()) {}

bool register_documents(DocumentSet* documents) {
    if (documents && g_documents && g_documents != documents) {
        std::fputs("zov: a second set of documents registered; keeping the first\n", stderr);
        return false;
    }
    g_documents = documents;
    return true;
}

DocumentSet& documents() {
    if (!g_documents) {
        std::fputs("zov: documents used before start-up created them\n", stderr);
        std::abort();
    }
    return *g_documents;
}

}  // namespace zov
