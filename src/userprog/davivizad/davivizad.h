// davivizad: the framework user programs are written against.
//
// A user program attaches to the shared block that the editor or the runtime created, claims its
// process number in the process mask and then calls its user code in a fixed cycle until the
// application tells it to stop. The framework only ever opens the block; it never creates one.
//
// The program supplies the hooks user_init, user_call and end_call (declared below). Most programs
// also have a default step `setdefault` that their main calls after attaching; its result type
// differs between programs, so each program declares it itself.
#pragma once

#include "sharedblock/SharedBlock.h"

#include <string>

// ---- attaching ----

// Opens the existing block `name` (use zov::shared_block_name()) read and write, maps it and counts
// this process in attachCount. False, with nothing attached, when there is no such block or it
// cannot be mapped as a whole shared block.
bool zov_interface_exists(const std::string& name);
// Once attached, SIGTERM, SIGINT and SIGHUP no longer end the program at once: the cycle loop ends at
// its next turn as on quit-all (see start_loop), giving back what the program claimed. A second such
// signal ends the program as usual.
// Whether one of those signals has come.
bool quit_signalled();
// Points data_va at the attached block again and returns it.
zov::SharedBlock* zov_interface_connect();
// The attached block; nullptr before zov_interface_exists succeeded.
zov::SharedBlock* get_data_pointer();
// The user code's pointer to the block, set when attached and by zov_interface_connect.
extern zov::SharedBlock* data_va;
// Detach: attachCount is decreased once per attach, however often this is called.
void deconnect_data();
// True when the owner of the attached block (the editor or runtime that made it), seen alive before,
// has ended without removing the block, killed or crashed: the program then ends as on quit-all.
bool owner_gone();
// The block is shared without locks; these are kept for programs that bracket their accesses.
void lock_data();
void unlock_data();

// ---- variables and texts; an index outside the block reads 0 (or an empty text) and writes nothing ----

int get_var(int index);
void set_var(int index, int value);
// A float shares the variable's word: the bits are reinterpreted, not converted.
float get_float(int index);
void set_float(int index, float value);
// Copies at most 79 characters of the NUL-terminated text and always the terminating NUL.
void set_text(int index, const char* text);
// Copies text slot `index` with its terminating NUL into buffer, which holds at least
// zov::kTextSize (80) bytes.
void get_text(int index, char* buffer);

// ---- process registration and the cycle ----

// number > 0: claims bit (number mod 32) of the process mask; false when it is taken.
// number <= 0: claims nothing and answers true.
bool prog_controll(int number);

// Calls user_init once, then user_call every cycle, pausing cycle_ms milliseconds after each call,
// until quitAll is set, the heartbeat is above 100, the owner is gone or a termination signal came
// (a program with number > 0
// then clears its bit) or, for number > 0, until its bit in the process mask is cleared. end_call runs exactly once
// when the loop ends, followed by one more pause and the detach. argc and argv are not used.
// Remembers number and cycle_ms in st_process_num and st_time and sets timer_active.
void start_loop(int argc, char** argv, int number, int cycle_ms);
// run false: returns at once. Otherwise the loop of start_loop for `number`, pausing st_time
// milliseconds, but without user_init and without detaching.
void loop_controll(bool run, int number);
// When timer_active is set: the loop of start_loop again with st_process_num and st_time, then the
// detach (which counts down only if this process is still counted). Otherwise returns at once.
void call_loop();

// What start_loop was last given; call_loop runs only once timer_active is set.
extern int st_process_num;
extern int st_time;
extern bool timer_active;

// ---- hooks the user program defines ----

void user_init();
void user_call();
void end_call();
