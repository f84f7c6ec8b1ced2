// Diagrams, scopes and the graphic display until their painters arrive: the plot rectangle's frame
// in the text colour, so that the objects can be placed and seen.
#include "Obj.h"
#include "PaintConventions.h"

namespace zov {

namespace {

void draw_plot_frame(const ObjectRecord& o, wxDC& dc) {
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(solid_pen(colour_from_word(o.text_colour)));
    dc.DrawRectangle(o.x, o.y, o.width, o.height);
}

}  // namespace

void Obj::draw_diagram_repeat(ObjectRecord object, wxDC& dc) { draw_plot_frame(object, dc); }
void Obj::draw_diagram_repeat_clipped(ObjectRecord object, wxDC& dc) { draw_plot_frame(object, dc); }
void Obj::draw_diagram_scroll(ObjectRecord object, wxDC& dc) { draw_plot_frame(object, dc); }
void Obj::draw_logic_scope(ObjectRecord object, wxDC& dc) { draw_plot_frame(object, dc); }
void Obj::draw_oscilloscope(ObjectRecord object, wxDC& dc) { draw_plot_frame(object, dc); }
void Obj::draw_graphic_display(ObjectRecord object, wxDC& dc) { draw_plot_frame(object, dc); }

}  // namespace zov
