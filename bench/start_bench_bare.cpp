// The baseline of start_bench: the least a toolkit program does to show a window with a drawing in it.
// One frame whose paint handler fills the client area and draws a few rectangles and a line of text;
// it ends when the frame is closed or the process is asked to end.
//
//   start_bench_bare [WIDTH HEIGHT]      (client size; 800 x 560 as the demo by default)
#include <csignal>
#include <cstdlib>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>

namespace {

class BareFrame final : public wxFrame {
public:
    BareFrame(int width, int height) : wxFrame(nullptr, wxID_ANY, "bare") {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetClientSize(width, height);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            const wxSize size = GetClientSize();
            dc.SetBackground(wxBrush(wxColour(0xD0, 0xD0, 0xD0)));
            dc.Clear();
            dc.SetBrush(wxBrush(wxColour(0x56, 0x83, 0x95)));
            for (int i = 0; i < 8; ++i) dc.DrawRectangle(10 + i * (size.x / 8), size.y / 3, size.x / 10, size.y / 3);
            dc.DrawText("bare toolkit program", 10, 10);
        });
    }
};

class BareApp final : public wxApp {
public:
    bool OnInit() override {
        int width = 800, height = 560;
        if (argc == 3) {
            width = std::atoi(argv[1].utf8_str());
            height = std::atoi(argv[2].utf8_str());
        }
        auto* frame = new BareFrame(width > 0 ? width : 800, height > 0 ? height : 560);
        for (int s : {SIGINT, SIGTERM}) SetSignalHandler(s, [](int) { wxTheApp->ExitMainLoop(); });
        frame->Show();
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(BareApp);
