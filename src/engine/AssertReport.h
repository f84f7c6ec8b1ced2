// The toolkit's failed assertions as a line on the standard error instead of its dialog: a dialog
// would stop a run (or a tool without a user) until someone answers it. Every program of the kit
// installs this at start.
#pragma once

namespace zov {

void report_assertions_on_stderr(const char* program);

}  // namespace zov
