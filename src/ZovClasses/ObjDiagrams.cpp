// The diagram, scope and graphic display painters of Obj: the state machines of DiagramState drawn
// onto the device context.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <wx/dc.h>
#include <wx/graphics.h>

#include "ZovClasses/DiagramState.h"
#include "ZovClasses/Obj.h"
#include "ZovClasses/PaintConventions.h"
#include "ZovClasses/PixelSnapshots.h"
#include "document/Documents.h"

namespace zov {

namespace {

// Cuts a segment to the square the toolkit can take (Liang-Barsky); false when nothing is left.
// Pulling a far end in by clamping would change the slope of the part that is seen.
bool clip_to_limit(PixPoint& a, PixPoint& b) {
    constexpr double lo = -kCoordinateLimit, hi = kCoordinateLimit;
    auto inside = [&](PixPoint p) { return p.x >= lo && p.x <= hi && p.y >= lo && p.y <= hi; };
    if (inside(a) && inside(b)) return true;
    const double x0 = a.x, y0 = a.y, dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - lo, hi - x0, y0 - lo, hi - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    a = {static_cast<int>(std::lround(x0 + t0 * dx)), static_cast<int>(std::lround(y0 + t0 * dy))};
    b = {static_cast<int>(std::lround(x0 + t1 * dx)), static_cast<int>(std::lround(y0 + t1 * dy))};
    return true;
}

int sign(int v) { return (v > 0) - (v < 0); }

// Draws the painters' calls. Lines that continue one another become one polyline, and a piece that
// goes on straight in the same direction only moves the last point. On a graphics-context device all
// lines of one pen are stroked as one path when the pen changes: a scope trace of a thousand
// segments is then one stroke, with the same pixels.
class DcDiagramCanvas final : public DiagramCanvas {
public:
    DcDiagramCanvas(wxDC& dc, wxPen& pen) : dc_(dc), pen_(pen), outer_(dc) {
        prepare_dc(dc_);
        gc_ = dc_.GetGraphicsContext();
        run_.reserve(256);
    }
    ~DcDiagramCanvas() override { flush(); }
    DcDiagramCanvas(const DcDiagramCanvas&) = delete;
    DcDiagramCanvas& operator=(const DcDiagramCanvas&) = delete;

    void pen(std::uint32_t colour, int width, bool dotted) override {
        flush();
        pen_ = wxPen(colour_from_word(colour), std::max(width, 1), dotted ? wxPENSTYLE_DOT : wxPENSTYLE_SOLID);
        pen_.SetCap(wxCAP_BUTT);
        pen_.SetJoin(wxJOIN_MITER);
        dc_.SetPen(pen_);
    }
    void brush(std::uint32_t colour) override { dc_.SetBrush(wxBrush(colour_from_word(colour))); }
    void no_brush() override { dc_.SetBrush(*wxTRANSPARENT_BRUSH); }
    void rectangle(PixRect r) override {
        flush();
        dc_.DrawRectangle(to_wx(sane_rect(r)));
    }
    void line(PixPoint from, PixPoint to) override {
        if (from == to || !clip_to_limit(from, to)) return;
        const wxPoint a(from.x, from.y), b(to.x, to.y);
        if (run_.size() < 2 || run_.back() != a) {
            end_run();
            run_.push_back(a);
            run_.push_back(b);
            column_start_ = 0;
            return;
        }
        const std::size_t n = run_.size();
        const wxPoint& p = run_[n - 2];
        const wxPoint& q = run_[n - 1];
        if (p.x == q.x && q.x == b.x) {
            up_and_down(b);
            return;
        }
        column_start_ = n - 1;
        if (p.y == q.y && q.y == b.y && sign(q.x - p.x) == sign(b.x - q.x)) run_.back() = b;
        else run_.push_back(b);
    }
    void clip(PixRect r) override {
        flush();
        r = sane_rect(r);
        dc_.SetClippingRegion(r.x, r.y, std::max(r.w, 0), std::max(r.h, 0));
    }
    void unclip() override {
        flush();
        outer_.restore(dc_);
    }
    void copy(PixRect source, PixPoint destination) override {
        flush();
        if (source.w <= 0 || source.h <= 0) return;
        // Straight in the image where it can (the toolkit would first copy the whole image); else the
        // toolkit copies a source on the same surface through a surface of its own, so an overlapping
        // copy within the context is correct either way (the painter tests check it).
        if (PixelSnapshots::copy_within(dc_, to_wx(source), wxPoint(destination.x, destination.y))) return;
        dc_.Blit(destination.x, destination.y, source.w, source.h, &dc_, source.x, source.y);
    }

private:
    // The trace goes on up or down in the same pixel column. However often it turns there, it covers
    // the span between its lowest and highest point: the column keeps at most its first point, the
    // far ends of the span and its last point. A dense trace (more samples than pixels) then has a
    // few points a column instead of one a sample.
    void up_and_down(wxPoint b) {
        const std::size_t first = column_start_;
        const wxPoint e = run_[first];
        int lo = b.y, hi = b.y;
        for (std::size_t i = first; i < run_.size(); ++i) {
            lo = std::min(lo, run_[i].y);
            hi = std::max(hi, run_[i].y);
        }
        run_.resize(first + 1);
        const int x = e.x;
        if (e.y != lo && e.y != hi) run_.push_back({x, lo});
        if (e.y != hi) {
            if (e.y == lo || b.y != hi) run_.push_back({x, hi});
        } else if (b.y != lo) {
            run_.push_back({x, lo});
        }
        if (run_.back() != b) run_.push_back(b);
    }

    // The polyline being built goes into the path of this pen, or is drawn at once without one.
    void end_run() {
        if (run_.size() < 2) {
            run_.clear();
            return;
        }
        if (gc_ != nullptr) {
            if (!path_) path_ = gc_->CreatePath();
            path_->MoveToPoint(run_[0].x, run_[0].y);
            for (std::size_t i = 1; i < run_.size(); ++i) path_->AddLineToPoint(run_[i].x, run_[i].y);
        } else if (run_.size() == 2) {
            dc_.DrawLine(run_[0], run_[1]);
        } else {
            dc_.DrawLines(static_cast<int>(run_.size()), run_.data());
        }
        run_.clear();
    }

    void flush() {
        end_run();
        if (path_) {
            gc_->StrokePath(*path_);
            path_.reset();
        }
    }

    wxDC& dc_;
    wxPen& pen_;
    const OuterClip outer_;  // what unclip goes back to
    wxGraphicsContext* gc_ = nullptr;
    std::optional<wxGraphicsPath> path_;
    std::vector<wxPoint> run_;
    std::size_t column_start_ = 0;  // first point of the run's last stretch within one pixel column
};

DiagramContext context_for(AppData& document, SharedBlock* block, const ObjectRecord& object) {
    return DiagramContext{block, diagram_state_slot(document, object), document.draw_incrementally};
}

}  // namespace

void Obj::draw_diagram_repeat(ObjectRecord object, wxDC& dc) {
    DcDiagramCanvas canvas(dc, pen_);
    run_diagram_repeat(object, context_for(document(), block_, object), canvas);
}

void Obj::draw_diagram_repeat_clipped(ObjectRecord object, wxDC& dc) {
    DcDiagramCanvas canvas(dc, pen_);
    run_diagram_repeat_clipped(object, context_for(document(), block_, object), canvas);
}

void Obj::draw_diagram_scroll(ObjectRecord object, wxDC& dc) {
    DcDiagramCanvas canvas(dc, pen_);
    run_diagram_scroll(object, context_for(document(), block_, object), canvas);
}

void Obj::draw_logic_scope(ObjectRecord object, wxDC& dc) {
    DcDiagramCanvas canvas(dc, pen_);
    run_logic_scope(object, context_for(document(), block_, object), canvas);
}

void Obj::draw_oscilloscope(ObjectRecord object, wxDC& dc) {
    DcDiagramCanvas canvas(dc, pen_);
    run_oscilloscope(object, context_for(document(), block_, object), canvas);
}

void Obj::draw_graphic_display(ObjectRecord object, wxDC& dc) {
    DcDiagramCanvas canvas(dc, pen_);
    run_graphic_display(object, context_for(document(), block_, object), canvas);
}

}  // namespace zov
