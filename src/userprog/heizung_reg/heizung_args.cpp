/*
 * Reads cycle time and process number from the command line by argument count, so a lone argument
 * is the number, and returns a cycle above 0 as long as the default is.
 */
#include "userprog/heizung_reg/heizung_args.h"

#include "userprog/davivizad/userargs.h"

#include <cstdio>

namespace heizung {

ProgramArgs read_program_args(int argc, char** argv, int default_cycle_ms, const char* program) {
    ProgramArgs a{default_cycle_ms, 0};
    if (argc >= 3) {
        a.cycle_ms = davivizad::arg_to_int(argv[1]);
        a.number = davivizad::arg_to_int(argv[2]);
    } else if (argc == 2) {
        a.number = davivizad::arg_to_int(argv[1]);
    }
    if (a.cycle_ms <= 0) {
        std::fprintf(stderr, "%s: cycle %d ms taken as %d ms\n", program, a.cycle_ms, default_cycle_ms);
        a.cycle_ms = default_cycle_ms;
    }
    return a;
}

}  // namespace heizung
