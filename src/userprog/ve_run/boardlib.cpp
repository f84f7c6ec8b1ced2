/*
 * Finds the board library's name, loads it with dlopen and fills a table of function pointers
 * through dlsym. open() has to succeed before resolve(), and resolve() before the table is used.
 * Each open() first drops the earlier handle and empties the table, because the old pointers lead
 * into the library just closed. Failures are returned as false with the reason in the caller's
 * string.
 */
#include "userprog/ve_run/boardlib.h"

#include <dlfcn.h>

#include <cstdlib>

namespace ve_run {

namespace {

template <typename F>
void take(void* handle, const char* name, F& fn, std::string& missing) {
    // An absent symbol leaves fn untouched and adds its name to the list: without Version and
    // ReadCounter, missing ends as "Version, ReadCounter".
    void* p = ::dlsym(handle, name);
    if (p == nullptr) {
        missing += missing.empty() ? name : std::string(", ") + name;
        return;
    }
    fn = reinterpret_cast<F>(p);
}

}  // namespace

std::string board_library_name() {
    const char* env = std::getenv(kBoardLibraryEnv);
    if (env != nullptr && *env != '\0') return env;
    return kDefaultBoardLibrary;
}

std::string refuse_library_name(std::string_view name) {
    if (name.empty()) return "no board library name";
    // dlopen gets a C string, which would end at the NUL and name another file than the one
    // checked here.
    if (name.find('\0') != std::string_view::npos) return "the board library name holds a NUL character";
    if (name.find('/') != std::string_view::npos && name.front() != '/')
        return "the board library \"" + std::string(name) +
               "\" is a relative path; give an absolute path or a bare library name";
    return {};
}

BoardLibrary::~BoardLibrary() {
    if (handle_ != nullptr) ::dlclose(handle_);
}

bool BoardLibrary::open(const std::string& name, std::string& error) {
    if (handle_ != nullptr) {
        ::dlclose(handle_);
        handle_ = nullptr;
    }
    resolved_ = false;
    fns_ = BoardFunctions{};
    error = refuse_library_name(name);
    if (!error.empty()) return false;
    // RTLD_NOW makes unresolved function symbols fail here instead of at a first call in the
    // middle of a cycle.
    handle_ = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* why = ::dlerror();
        error = "cannot load the board library \"" + name + "\"" + (why != nullptr ? std::string(": ") + why : "");
        return false;
    }
    return true;
}

bool BoardLibrary::resolve(std::string& error) {
    resolved_ = false;
    if (handle_ == nullptr) {
        error = "no board library loaded";
        return false;
    }
    // Filled locally first, so an incomplete library never puts a partial table into fns_.
    BoardFunctions f;
    std::string missing;
    take(handle_, "Version", f.Version, missing);
    take(handle_, "OpenDevice", f.OpenDevice, missing);
    take(handle_, "CloseDevice", f.CloseDevice, missing);
    take(handle_, "ReadAllAnalog", f.ReadAllAnalog, missing);
    take(handle_, "ReadAllDigital", f.ReadAllDigital, missing);
    take(handle_, "ReadCounter", f.ReadCounter, missing);
    take(handle_, "ResetCounter", f.ResetCounter, missing);
    take(handle_, "WriteAllDigital", f.WriteAllDigital, missing);
    take(handle_, "OutputAllAnalog", f.OutputAllAnalog, missing);
    take(handle_, "SetDigitalChannel", f.SetDigitalChannel, missing);
    take(handle_, "ClearDigitalChannel", f.ClearDigitalChannel, missing);
    if (!missing.empty()) {
        error = "the board library lacks " + missing;
        return false;
    }
    fns_ = f;
    resolved_ = true;
    return true;
}

}  // namespace ve_run
