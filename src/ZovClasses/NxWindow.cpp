/*
 * Paints one window from its record and the characters that arrive for terminal windows. draw
 * builds the window's look once and lays the layers over each other from the fill up to the
 * terminal caption, so later layers cover earlier ones. terminal_put_char works from the terminal
 * state in the shared AppData instead: terminal_step decides what changes, and the method repeats
 * that on the device context.
 */
#include "ZovClasses/NxWindow.h"

#include <wx/pen.h>

#include "ZovClasses/PaintConventions.h"
#include "ZovClasses/Pictures.h"
#include "ZovClasses/PlotFile.h"
#include "ZovClasses/TerminalText.h"
#include "document/AppData.h"
#include "document/EditorSettings.h"
#include "document/Text.h"

namespace zov {

NxWindow::NxWindow(const RuntimeSettings& settings, AppData& terminals) : settings_(settings), terminals_(terminals) {}

namespace {

PixRect rect_of(const WindowRecord& w) { return sane_rect({w.x, w.y, w.width, w.height}); }

// Each check returns before the context is touched, so a window with a wrong name, a missing or
// unreadable file or too small an area gets no plot and keeps the pen and brush it had.
void draw_plot_file(wxDC& dc, const WindowRecord& window, PixRect area, const wxColour& ink) {
    const std::string_view name = field_text(window.text);
    if (!is_plot_file_name(name) || !plot_area_usable(area.w, area.h)) return;
    const auto path = find_picture_file(name);
    if (!path) return;
    const auto text = read_plot_file(std::string(path->fn_str()));
    if (!text) return;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(solid_pen(ink));
    for (const PlotLine& l : plot_lines(parse_plot_text(*text), area)) dc.DrawLine(l.from.x, l.from.y, l.to.x, l.to.y);
}

}  // namespace

void NxWindow::draw(WindowRecord window, wxDC& dc) {
    prepare_dc(dc);
    const std::uint32_t mode = window.mode;
    frame_width_ = frame_width_pixels(mode);
    // The bevel width also goes into the look and the picture placement below, so a double bevel
    // moves more than the bevel itself: a frame width of 2 gives 4.
    bevel_width_ = (mode & WindowModeBits::kDoubleBevel) ? 2 * frame_width_ : frame_width_;
    const ElementLook look =
        make_look(rect_of(window), window.field_colour, window.text_colour, mode, kWindowCommonBits, bevel_width_);
    const std::string_view text = field_text(window.text);

    if (look.fill) draw_fill(dc, look);
    // The window's text serves as the file name for the pattern, the picture, the bitmap and the
    // plot file alike; a name that is not found just leaves that layer out.
    if (mode & WindowModeBits::kBackgroundMuster) {
        if (const auto path = find_picture_file(text)) tile_pattern(dc, load_colour_picture(*path), look.rect);
    }
    draw_bevels(dc, look);
    const int inner = look.inner_inset();
    // Only the zoom bits: a flag bit in the word would blow the picture up many times.
    const int zoom = text_zoom_value(window.text_zoom);
    if (mode & WindowModeBits::kBackgroundImage) {
        if (const auto path = find_picture_file(text))
            draw_picture(dc, load_colour_picture(*path), look.rect, zoom, bevel_width_, inner, look.x_adjust,
                         look.y_adjust);
    }
    if (mode & WindowModeBits::kBackgroundBitmap) {
        if (const auto path = find_picture_file(text))
            draw_picture(dc, load_monochrome_picture(*path, look.text), look.rect, zoom, bevel_width_, inner,
                         look.x_adjust, look.y_adjust);
    }
    if (look.outer) draw_outer_frame(dc, look);
    if (look.inner) draw_inner_frame(dc, look);

    // Stays the full rectangle unless there is a plot file; the caption and its dotted box below
    // then use the reduced area too.
    PixRect area = look.rect;
    if (mode & WindowModeBits::kBackgroundPlottfile) {
        area = inner_frame_rect(area, inner);
        draw_plot_file(dc, window, area, look.text);
    }

    // The caption stands in for the terminal on every editor page except the test page. It is
    // centred: in an area at x 10, 200 wide, an 80 pixel caption starts at 10 + 60 = 70.
    if ((mode & WindowModeBits::kActivateTerminal) && terminals_.editor_page != EditorPage::Test) {
        const wxString caption = wxString::Format("Terminal %d", window.fifo_number);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        wxPen dotted(look.text, 1, wxPENSTYLE_DOT);
        dc.SetPen(dotted);
        dc.DrawRectangle(to_wx(area));
        dc.SetFont(terminal_font(settings_, text_point_size(window.text_zoom)));
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetTextForeground(look.text);
        const wxSize extent = dc.GetTextExtent(caption);
        dc.DrawText(caption, area.x + (area.w - extent.x) / 2, area.y + (area.h - extent.y) / 2);
    }
}

void NxWindow::terminal_put_char(char c, int n, wxDC& dc) {
    if (n < 0 || n >= kTerminalStateCount) return;
    TerminalState& t = terminals_.terminals[static_cast<std::size_t>(n)];
    // The cast keeps Latin-1 bytes from 128 up from arriving as negative values.
    const TerminalStep step = terminal_step(t, static_cast<unsigned char>(c));
    if (!step.scroll && !step.glyph) return;
    prepare_dc(dc);
    const wxColour field = colour_from_word(t.field_colour);
    // The scroll comes before the glyph; the other way round, the copy could move the new
    // character or the fill could wipe it out.
    if (step.scroll) {
        const PixRect from = sane_rect(step.scroll->from);
        const PixPoint to = sane_point(step.scroll->to);
        // With nothing left to move the copy is skipped, but the freed strip is still filled with
        // the terminal's field colour.
        if (from.w > 0 && from.h > 0) dc.Blit(to.x, to.y, from.w, from.h, &dc, from.x, from.y, wxCOPY, true);
        fill_shape(dc, step.scroll->freed, field);
    }
    if (step.glyph) {
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetTextForeground(colour_from_word(t.text_colour));
        dc.SetFont(terminal_font(settings_, t.point_size));
        const PixPoint at = sane_point(*step.glyph);
        dc.DrawText(latin1_to_wx(std::string_view(&c, 1)), at.x, at.y);
    }
}

void NxWindow::draw_selection(WindowRecord window, wxDC& dc) {
    prepare_dc(dc);
    draw_selection_marks(dc, rect_of(window), *wxWHITE);
}

// Same marks as for a selected window, in red instead of white.
void NxWindow::draw_group_frame(WindowRecord group, wxDC& dc) {
    prepare_dc(dc);
    draw_selection_marks(dc, rect_of(group), *wxRED);
}

}  // namespace zov
