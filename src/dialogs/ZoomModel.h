// What the window's text zoom dialog decides, without a display: a plain number that "smaler" lowers
// down to 2 and "bigger" raises up to 100, and that the slider's thumb sets. A number given outside
// that range is kept until a button moves it towards the range.
#pragma once

#include <cstdint>

namespace zov {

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
