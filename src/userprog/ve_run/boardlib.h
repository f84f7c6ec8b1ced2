// Loading the board vendor's library at run time and taking its eleven entry points.
//
// The library is found by a name that the user sets in ZOV_BOARD_LIBRARY: an absolute path, or a
// bare file name that the system's library search path resolves. A relative path is refused: it
// would be looked up from the working folder, which is the application's data folder, so a file
// placed next to an application could take over the board's calls.
#pragma once

#include <string>
#include <string_view>

namespace ve_run {

inline constexpr const char* kBoardLibraryEnv = "ZOV_BOARD_LIBRARY";
inline constexpr const char* kDefaultBoardLibrary = "libK8055D.so";

// The call table of the board library.
struct BoardFunctions {
    int (*Version)() = nullptr;
    int (*OpenDevice)(int address) = nullptr;  // 0 when the board at `address` was opened
    void (*CloseDevice)() = nullptr;
    void (*ReadAllAnalog)(int* analog1, int* analog2) = nullptr;
    int (*ReadAllDigital)() = nullptr;
    int (*ReadCounter)(int counter) = nullptr;  // counter 1 or 2
    void (*ResetCounter)(int counter) = nullptr;
    void (*WriteAllDigital)(int bits) = nullptr;
    void (*OutputAllAnalog)(int value1, int value2) = nullptr;
    void (*SetDigitalChannel)(int channel) = nullptr;
    void (*ClearDigitalChannel)(int channel) = nullptr;
};

// ZOV_BOARD_LIBRARY when set and not empty, else the default bare name.
std::string board_library_name();

// Empty when `name` may be loaded; otherwise why not.
std::string refuse_library_name(std::string_view name);

class BoardLibrary {
public:
    BoardLibrary() = default;
    ~BoardLibrary();
    BoardLibrary(const BoardLibrary&) = delete;
    BoardLibrary& operator=(const BoardLibrary&) = delete;

    // Loads the library; false with the reason in `error`.
    bool open(const std::string& name, std::string& error);
    // Takes all eleven entry points; false, naming every missing one in `error`, when any is
    // missing (then no function is taken).
    bool resolve(std::string& error);
    bool is_open() const { return handle_ != nullptr; }
    bool resolved() const { return resolved_; }
    // Valid once resolve() succeeded.
    const BoardFunctions& functions() const { return fns_; }

private:
    void* handle_ = nullptr;
    bool resolved_ = false;
    BoardFunctions fns_{};
};

}  // namespace ve_run
