// What the text zoom dialogs decide, without a display. The window's: a plain number that "smaler"
// lowers down to 2 and "bigger" raises up to 100, and that the slider's thumb sets. The key's (keys and
// objects): the zoom bits 0-8 of a text zoom word, down to 2 and up to 511, beside three style bits
// that the boxes set; every other bit of the word passes through. A number given outside the buttons'
// range is kept until a button moves it towards the range.
#pragma once

#include <cstdint>

#include "document/ModeBits.h"

namespace zov {

class KeyZoomModel {
public:
    static constexpr std::int32_t kSmallest = 2;    // "smaler" stops here
    static constexpr std::int32_t kLargest = 511;   // "bigger" stops here
    static constexpr int kSliderMin = 1;
    static constexpr int kSliderMax = 511;
    enum class Style { Alternate, Bold, Italic };

    void set_zoom(std::uint32_t word) {
        zoom_ = static_cast<std::int32_t>(word & TextZoomWord::kZoomMask);
        style_ = word & ~TextZoomWord::kZoomMask;
    }
    void smaller() {
        if (zoom_ > kSmallest) --zoom_;
    }
    void bigger() {
        if (zoom_ < kLargest) ++zoom_;
    }
    void slider(int value) { zoom_ = value; }
    // One style box: its bit follows the box, no other bit changes.
    void set_style(Style s, bool on) {
        const std::uint32_t bit = style_bit(s);
        style_ = on ? (style_ | bit) : (style_ & ~bit);
    }
    bool style(Style s) const { return (style_ & style_bit(s)) != 0; }
    std::int32_t zoom() const { return zoom_; }
    std::uint32_t word() const { return static_cast<std::uint32_t>(zoom_) | style_; }
    int slider_position() const {
        return zoom_ < kSliderMin ? kSliderMin : (zoom_ > kSliderMax ? kSliderMax : static_cast<int>(zoom_));
    }

    static constexpr std::uint32_t style_bit(Style s) {
        return s == Style::Alternate ? TextZoomWord::kAlternate
                                     : (s == Style::Bold ? TextZoomWord::kBold : TextZoomWord::kItalic);
    }

private:
    std::int32_t zoom_ = 0;
    std::uint32_t style_ = 0;  // the word without its zoom bits
};

class WinZoomModel {
public:
    static constexpr std::int32_t kSmallest = 2;   // "smaler" stops here
    static constexpr std::int32_t kLargest = 100;  // "bigger" stops here
    static constexpr int kSliderMin = 0;
    static constexpr int kSliderMax = 100;

    void set_zoom(std::int32_t zoom) { zoom_ = zoom; }
    void smaller() {
        if (zoom_ > kSmallest) --zoom_;
    }
    void bigger() {
        if (zoom_ < kLargest) ++zoom_;
    }
    void slider(int value) { zoom_ = value; }
    std::int32_t zoom() const { return zoom_; }
    // Where the slider shows the zoom: within its own range.
    int slider_position() const {
        return zoom_ < kSliderMin ? kSliderMin : (zoom_ > kSliderMax ? kSliderMax : static_cast<int>(zoom_));
    }

private:
    std::int32_t zoom_ = 0;
};

}  // namespace zov
