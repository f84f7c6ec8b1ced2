#include "document/Documents.h"

#include <cstdio>
#include <cstdlib>

namespace zov {

namespace {
DocumentSet* g_documents = nullptr;  // left alive at exit: later-destroyed objects may still read it
}

DocumentSet::DocumentSet()
    : A(std::make_unique<AppData>()), B(std::make_unique<AppData>()), C(std::make_unique<AppData>()), current(A.get()) {}

DocumentSet& create_documents() {
    if (!g_documents) g_documents = new DocumentSet();
    return *g_documents;
}

DocumentSet& documents() {
    if (!g_documents) {
        std::fputs("zov: documents used before start-up created them\n", stderr);
        std::abort();
    }
    return *g_documents;
}

}  // namespace zov
