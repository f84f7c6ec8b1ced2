// zovshm: inspect and poke the shared block from the command line (process tests build on it).
//
//   zovshm create | remove
//   zovshm get NAME | set NAME VALUE | wait NAME VALUE SECONDS
//   zovshm fifo N | put N TEXT | buf K
//
// NAME is a header word, var:N, fvar:N or text:N. Every command but create opens the existing
// block without attaching to it. Exit status: 0 done, 1 wait ran out of time, 2 error.
#include "engine/link/ComMem.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace zov;

constexpr int kOk = 0;
constexpr int kTimeout = 1;
constexpr int kError = 2;

// Kept apart from other exceptions so that main can add the usage text to its message. It derives
// from std::runtime_error, so its handler in main has to stand before the one for std::exception,
// or the usage text would never be printed.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const char* const kUsage =
    "usage: zovshm create | remove | get NAME | set NAME VALUE | fifo N | put N TEXT | buf K |\n"
    "              wait NAME VALUE SECONDS\n"
    "NAME: quitAll heartbeat nextWindowX nextWindowY attachCount nextWindowSize nextWindowFlags\n"
    "      processMask var:N fvar:N text:N\n";

// Succeeds only when the whole string is the number: "12x", " 12", "+12" and an empty string all
// give nullopt, as does a value out of range for T.
template <typename T>
std::optional<T> parse_number(std::string_view s) {
    T value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

// Turns a number from the command line into an index that is in range for count elements; callers
// subscript the block's arrays with it unchecked. With a count of 20, "19" passes and "20" is
// refused with "must be 0..19". The word in what only serves the message.
int parse_index(std::string_view s, int count, const char* what) {
    const auto n = parse_number<int>(s);
    if (!n || *n < 0 || *n >= count)
        throw UsageError(std::string(what) + " number must be 0.." + std::to_string(count - 1) + ", not \"" +
                         std::string(s) + "\"");
    return *n;
}

// Integers may be given signed or as the unsigned image of the word.
std::int32_t parse_word(std::string_view s) {
    // Read as 64 bits so that both the signed and the unsigned 32-bit range fit before the check
    // below.
    const auto n = parse_number<std::int64_t>(s);
    if (!n || *n < INT32_MIN || *n > std::int64_t(UINT32_MAX))
        throw UsageError("not a 32-bit integer: \"" + std::string(s) + "\"");
    // The step through uint32_t keeps the low 32 bits, so "-1" and "4294967295" both end up as the
    // word -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*n));
}

float parse_float(std::string_view s) {
    const auto f = parse_number<float>(s);
    if (!f) throw UsageError("not a number: \"" + std::string(s) + "\"");
    return *f;
}

// Without a precision, to_chars gives the shortest digits that read back as the same float, so
// what get prints can be passed to set or wait unchanged. That form is far shorter than the 64
// bytes here.
std::string format_float(float f) {
    char out[64];
    const auto res = std::to_chars(out, out + sizeof out, f);
    return std::string(out, res.ptr);
}

// One named place in the block.
struct Field {
    enum Kind { Header, Var, FVar, Text } kind;
    // Points straight into the mapped block, so a Field must not be used after the holder of that
    // block is gone. It stays null for the other kinds, which go by index instead.
    std::int32_t* word = nullptr;  // header words
    // Affects only how read prints the word; writing and comparing accept both spellings anyway.
    bool isUnsigned = false;
    int index = 0;

    // Resolves a name without reading the value behind it. Header words must match in full;
    // otherwise the text is split at the first colon, so "var:12" becomes Var with index 12, while
    // "var:" and "var:1:2" fail in parse_index.
    static Field parse(SharedBlock& b, std::string_view name) {
        struct Named {
            const char* name;
            std::int32_t* word;
            bool isUnsigned;
        };
        const Named header[] = {
            {"quitAll", &b.quitAll, false},
            {"heartbeat", &b.heartbeat, false},
            {"nextWindowX", &b.nextWindowX, false},
            {"nextWindowY", &b.nextWindowY, false},
            {"attachCount", &b.attachCount, false},
            {"nextWindowSize", &b.nextWindowSize, false},
            {"nextWindowFlags", &b.nextWindowFlags, false},
            {"processMask", reinterpret_cast<std::int32_t*>(&b.processMask), true},
        };
        for (const Named& h : header)
            if (name == h.name) return Field{Header, h.word, h.isUnsigned, 0};
        const auto colon = name.find(':');
        if (colon != std::string_view::npos) {
            const std::string_view prefix = name.substr(0, colon);
            const std::string_view number = name.substr(colon + 1);
            if (prefix == "var") return Field{Var, nullptr, false, parse_index(number, kVariableCount, "variable")};
            if (prefix == "fvar") return Field{FVar, nullptr, false, parse_index(number, kVariableCount, "variable")};
            if (prefix == "text") return Field{Text, nullptr, false, parse_index(number, kTextCount, "text")};
        }
        throw UsageError("unknown name \"" + std::string(name) + "\"");
    }

    std::string read(const SharedBlock& b) const {
        switch (kind) {
            case Header: {
                const std::int32_t w = atomic_load(*word);
                // A mask with all bits set prints as 4294967295 here, where a signed word would
                // print -1.
                return isUnsigned ? std::to_string(static_cast<std::uint32_t>(w)) : std::to_string(w);
            }
            case Var: return std::to_string(get_var(&b, index));
            case FVar: return format_float(get_fvar(&b, index));
            case Text: return get_text(&b, index);
        }
        return {};
    }

    // The value is parsed before anything is stored, so a malformed one throws and leaves the
    // block as it was.
    void write(SharedBlock& b, std::string_view value) const {
        switch (kind) {
            case Header: atomic_store(*word, parse_word(value)); break;
            case Var: set_var(&b, index, parse_word(value)); break;
            case FVar: set_fvar(&b, index, parse_float(value)); break;
            case Text:
                // The limit counts bytes of the argument as given; a longer text is refused whole
                // instead of being passed on.
                if (value.size() > std::size_t(kTextSize - 1))
                    throw UsageError("a text holds at most " + std::to_string(kTextSize - 1) + " characters");
                set_text(&b, index, value);
                break;
        }
    }

    // Compares by value, so that "1.50" matches a float variable holding 1.5.
    bool holds(const SharedBlock& b, std::string_view value) const {
        // Numbers are parsed on each call and throw UsageError when malformed; texts must match
        // byte for byte.
        switch (kind) {
            case Header: return atomic_load(*word) == parse_word(value);
            case Var: return get_var(&b, index) == parse_word(value);
            case FVar: return get_fvar(&b, index) == parse_float(value);
            case Text: return get_text(&b, index) == value;
        }
        return false;
    }
};

// The count includes the command itself, so a command without arguments needs 1. args must not be
// empty, which run checks first.
void need(const std::vector<std::string>& args, std::size_t count) {
    if (args.size() != count) throw UsageError("wrong number of arguments for \"" + args[0] + "\"");
}

int run(const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError("no command");
    const std::string& cmd = args[0];
    const std::string name = shared_block_name();

    if (cmd == "create") {
        need(args, 1);
        // The block outlives this holder: it stays for later commands until remove is called.
        SharedMemoryHolder holder(name, SharedMemoryHolder::Mode::CreateOnly);
        reset_header(*holder.base());
        return kOk;
    }
    if (cmd == "remove") {
        need(args, 1);
        if (!valid_shared_block_name(name)) throw SharedMemoryError("invalid shared memory name \"" + name + "\"");
        if (!SharedMemoryHolder::remove(name))
            throw SharedMemoryError("shared memory \"" + name + "\" does not exist or cannot be removed");
        return kOk;
    }

    // Checked before the block is opened, so a wrong command or argument count is reported even
    // when no block exists.
    const std::pair<const char*, std::size_t> arity[] = {{"get", 2}, {"set", 3}, {"fifo", 2},
                                                         {"put", 3}, {"buf", 2},  {"wait", 4}};
    bool known = false;
    for (const auto& [command, count] : arity)
        if (cmd == command) {
            need(args, count);
            known = true;
        }
    if (!known) throw UsageError("unknown command \"" + cmd + "\"");
    // Looking on never counts as attaching.
    SharedMemoryHolder holder(name, SharedMemoryHolder::Mode::OpenOnly);
    SharedBlock& b = *holder.base();

    if (cmd == "get") {
        std::cout << Field::parse(b, args[1]).read(b) << '\n';
        return kOk;
    }
    if (cmd == "set") {
        Field::parse(b, args[1]).write(b, args[2]);
        return kOk;
    }
    if (cmd == "fifo") {
        const TerminalFifo& f = b.terminals[parse_index(args[1], kTerminalCount, "terminal")];
        std::cout << "write " << f.writeIndex << " read " << f.readIndex << " flags " << f.flags << '\n';
        // Look at the waiting characters without taking them.
        std::string waiting;
        const int n = fifo_waiting(f);
        // readIndex is the slot taken last, so the waiting characters begin one after it. The mask
        // wraps at 1024 slots: with readIndex 1022 and three waiting, slots 1023, 0 and 1 are
        // read.
        for (int k = 1; k <= n; ++k) waiting += f.chars[(static_cast<unsigned>(f.readIndex) + unsigned(k)) & 0x3FFu];
        std::cout << waiting << '\n';
        return kOk;
    }
    if (cmd == "put") {
        const int n = parse_index(args[1], kTerminalCount, "terminal");
        TerminalFifo& f = b.terminals[n];
        std::size_t written = 0;
        // Characters go in one at a time. If the terminal fills up midway, those already put stay
        // there and the message says how many they were.
        for (char c : args[2]) {
            if (!fifo_put(f, c)) {
                std::cerr << "zovshm: terminal " << n << " is full after " << written << " of " << args[2].size()
                          << " characters\n";
                return kError;
            }
            ++written;
        }
        return kOk;
    }
    if (cmd == "buf") {
        const DataBuffer& d = b.buffers[parse_index(args[1], kBufferCount, "buffer")];
        std::string out = "flags " + std::to_string(d.flags) + "\ntimebase " + std::to_string(d.timeBase) +
                          "\ntrigger " + std::to_string(d.triggerLevel) + "\n";
        for (int i = 0; i < kBufferSamples; ++i) out += std::to_string(d.samples[i]) + '\n';
        std::cout << out;
        return kOk;
    }
    // wait
    const Field field = Field::parse(b, args[1]);
    field.holds(b, args[2]);  // a value of the wrong kind is an error before any waiting
    const auto seconds = parse_number<double>(args[3]);
    // The negated comparison also refuses NaN, which from_chars accepts and which compares false
    // with everything. The upper bound keeps out infinity and anything too large for the clock's
    // duration.
    if (!seconds || !(*seconds >= 0.0) || *seconds > 86400.0)
        throw UsageError("seconds must be a number from 0 to 86400, not \"" + args[3] + "\"");
    // The steady clock keeps the wait at its length when the system time is changed.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(*seconds));
    // The value is tested before the deadline, so a wait of 0 seconds still looks once and can
    // succeed. Between looks it sleeps 5 ms, so a value that appears and vanishes within that
    // pause can be missed.
    for (;;) {
        if (field.holds(b, args[2])) return kOk;
        if (std::chrono::steady_clock::now() >= deadline) return kTimeout;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return run(args);
    } catch (const UsageError& e) {
        std::cerr << "zovshm: " << e.what() << '\n' << kUsage;
    } catch (const std::exception& e) {
        std::cerr << "zovshm: " << e.what() << '\n';
    }
    // Reached from both handlers, so wrong use and failures of the block share one exit status.
    return kError;
}
