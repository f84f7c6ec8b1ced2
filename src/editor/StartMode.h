// The kind of start the editor makes, decided once from the command line and the start-mode flag of
// the settings ("open last file").
#pragma once

namespace zov {

enum class StartMode {
    LastFile,      // reopen LastFile, saved geometry, main page
    FileArgument,  // open the file named, saved geometry, main page
    Test,          // run the file named at once in the drawing window alone
    Empty,         // both frames, nothing loaded
};

// A -t start is a test start whatever else is given; otherwise a file argument wins over the flag.
constexpr StartMode decide_start_mode(int parameter_count, bool test_switch, bool start_mode_flag) {
    if (test_switch) return StartMode::Test;
    if (parameter_count > 0) return StartMode::FileArgument;
    return start_mode_flag ? StartMode::LastFile : StartMode::Empty;
}

}  // namespace zov
