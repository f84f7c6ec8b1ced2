// The baseline of cycle_bench: a minimal toolkit program that presents what a run presents of the
// measured key and does nothing else. A frame with a client area of 1024 x 768; a timer every cycle
// (10 ms by default) counts up and asks for the repaint of one rectangle; the paint handler fills it
// and writes the count in it. cycle_bench plays it on the same display as the runtime, under the same
// load, and watches the same rectangle.
//
//   bare_frame [--cycle MS] [--rect X Y W H]
#include <cstdlib>
#include <cstring>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/timer.h>

namespace {

struct Options {
    int cycle = 10;
    wxRect rect{8, 8, 46, 33};
};

class BareFrame final : public wxFrame {
public:
    explicit BareFrame(const Options& options)
        : wxFrame(nullptr, wxID_ANY, "bare_frame"), rect_(options.rect), timer_(this) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetClientSize(1024, 768);
        Bind(wxEVT_PAINT, &BareFrame::on_paint, this);
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            ++count_;
            RefreshRect(rect_, false);
        });
        timer_.Start(options.cycle, wxTIMER_CONTINUOUS);
    }

private:
    void on_paint(wxPaintEvent&) {
        wxPaintDC dc(this);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxLIGHT_GREY_BRUSH);
        dc.DrawRectangle(rect_);
        dc.DrawText(wxString::Format("%ld", count_), rect_.GetPosition() + wxPoint(4, 8));
    }

    wxRect rect_;
    wxTimer timer_;
    long count_ = 0;
};

class BareApp final : public wxApp {
public:
    bool OnInit() override {
        Options options;
        for (int i = 1; i < argc; ++i) {
            const wxString arg = argv[i];
            if (arg == "--cycle" && i + 1 < argc) {
                options.cycle = std::max(1, std::atoi(argv[++i].utf8_str()));
            } else if (arg == "--rect" && i + 4 < argc) {
                options.rect.x = std::atoi(argv[++i].utf8_str());
                options.rect.y = std::atoi(argv[++i].utf8_str());
                options.rect.width = std::atoi(argv[++i].utf8_str());
                options.rect.height = std::atoi(argv[++i].utf8_str());
            } else {
                return false;
            }
        }
        (new BareFrame(options))->Show();
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(BareApp);
