// The command line both heating programs share: [cycle] number.
#pragma once

namespace heizung {

struct ProgramArgs {
    int cycle_ms;
    int number;
};

// Two or more arguments: cycle and number; one: the number; none: number 0. A cycle of 0 or below
// would make the loop spin without a pause: the default is taken instead, with a note on stderr
// naming `program`.
ProgramArgs read_program_args(int argc, char** argv, int default_cycle_ms, const char* program);

}  // namespace heizung
