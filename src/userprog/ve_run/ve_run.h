// The USB board bridge of usbio: board inputs into variables, variables to board outputs.
#pragma once

#include "sharedblock/SharedBlock.h"
#include "userprog/ve_run/boardlib.h"

#include <string>
#include <string_view>

namespace ve_run {

// Offsets from the base index b.
inline constexpr int kAnalogIn1 = 0;
inline constexpr int kAnalogIn2 = 1;
inline constexpr int kDigitalIn = 2;
inline constexpr int kCounter1 = 3;
inline constexpr int kCounter2 = 4;
inline constexpr int kDigitalOut = 5;
inline constexpr int kAnalogOut1 = 6;
inline constexpr int kAnalogOut2 = 7;
inline constexpr int kControl = 8;
inline constexpr int kVolts1 = 9;   // float
inline constexpr int kVolts2 = 10;  // float
inline constexpr int kBridgeVars = 11;

// Control word v(b+8).
inline constexpr int kCtlBoardOpen = 0x02;
inline constexpr int kCtlResetCounter1 = 0x04;
inline constexpr int kCtlResetCounter2 = 0x08;

inline constexpr int kClearedAtStart = 300;  // v(300) is set to 0 at start
inline constexpr int kLogTerminal = 3;
inline constexpr float kVoltsPerStep = 0.019607844f;  // 5 V / 255

// The variables b .. b+10 lie inside the block.
bool base_fits(int base);

class Bridge {
public:
    Bridge(zov::SharedBlock& block, int base);

    // Claims the log terminal, loads the board library by `library_name`, takes its entry points
    // and opens board 0. False when the library is missing or incomplete (`error()` says why);
    // a board that does not answer only gives a log line.
    bool setdefault(const std::string& library_name);
    void user_init();
    // One cycle; does nothing while the board is not open.
    void user_call();
    // Closes the board and gives the log terminal back, each only when this bridge has it.
    void end_call();

    // Appends to the log terminal while this bridge holds it; drops what does not fit.
    void log(std::string_view text);

    bool device_open() const { return DeviceOpened; }
    bool terminal_claimed() const { return te_active; }
    const std::string& error() const { return error_; }

private:
    zov::SharedBlock& block_;
    int base_;
    BoardLibrary library_;
    std::string error_;
    bool DeviceOpened = false;
    int board_status = 0;
    bool te_active = false;
    // The last values read and written.
    int analog1 = 0, analog2 = 0, digital = 0, counter1 = 0, counter2 = 0;
    int out_digital = 0, out_analog1 = 0, out_analog2 = 0;
};

}  // namespace ve_run
