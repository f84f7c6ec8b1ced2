/*
 * Prints failed toolkit assertions on the standard error: report_assertions_on_stderr sets the
 * name and the handler, and to_stderr returns after its line, so the program runs on.
 */
#include "engine/AssertReport.h"

#include <cstdio>

#include <wx/debug.h>
#include <wx/string.h>

namespace zov {

namespace {

// Only the pointer is kept, so the string passed in must outlive later assertions.
const char* program_name = "zov";

void to_stderr(const wxString& file, int line, const wxString& function, const wxString& condition,
               const wxString& message) {
    std::fprintf(stderr, "%s: toolkit assertion \"%s\" failed in %s (%s:%d)%s%s\n", program_name,
                 static_cast<const char*>(condition.utf8_str()), static_cast<const char*>(function.utf8_str()),
                 static_cast<const char*>(file.utf8_str()), line, message.empty() ? "" : ": ",
                 static_cast<const char*>(message.utf8_str()));
    std::fflush(stderr);
}

}  // namespace

void report_assertions_on_stderr(const char* program) {
    program_name = program;
    wxSetAssertHandler(to_stderr);
}

}  // namespace zov
