// Which single elements need not be drawn again because their pixels in the back buffer would come out
// the same: an element drawn before from exactly the same inputs (its record, the text or value it
// shows, ...) over which nothing has been drawn since, and whose drawing covers every pixel it touches
// with an opaque fill first, so that drawing it over itself changes nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include <wx/gdicmn.h>

namespace zov {

class UnchangedElements {
public:
    // The inputs that decide an element's pixels, as bytes; two equal keys draw equal pixels.
    using Inputs = std::string;

    // True when an element of these inputs is in the buffer as last drawn and nothing covered it since.
    bool unchanged(std::string_view inputs) const;

    // An element was drawn and touched `reach`. With inputs, it may be left undrawn next time if it
    // stays untouched; without (empty), it is only something that covered what lay under it.
    void drawn(const wxRect& reach, std::string_view inputs = {});

    // Something else drew into the buffer (a full redraw, a new buffer): nothing is known any more.
    void forget_all();

    // How many draws are remembered for the check; an element drawn longer ago is drawn again.
    static constexpr std::size_t kHistory = 4096;

private:
    struct Entry {
        Inputs inputs;  // in full: the map goes by their hash
        wxRect reach;
        std::uint64_t at = 0;  // number of the draw that left it
    };
    struct RectHash {
        std::size_t operator()(const wxRect& r) const;
    };
    // By the hash of the inputs. An element drawn where another one was drawn last takes over that
    // one's entry (the other is covered by it anyway), so that a value changing every cycle reuses one
    // entry instead of adding one per value.
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::unordered_map<wxRect, std::uint64_t, RectHash> by_reach_;
    std::deque<std::pair<std::uint64_t, wxRect>> history_;  // the latest draws, oldest first
    std::uint64_t draws_ = 0;
};

}  // namespace zov
