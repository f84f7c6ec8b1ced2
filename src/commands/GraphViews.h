// The graph windows of the command page and the action page: a frame with its column of buttons
// (GrComWin, GrActWin) around a scrolled canvas (ComConView, ActConView) that paints the layout of
// GraphLayout.h, selects the clicked box and offers the page's edit operations on a right click. Every
// operation is the page's own, handed in as GraphPageOps; the geometry and the two flags stay the page's.
#pragma once

#include <functional>
#include <memory>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>

#include "ZovClasses/zovWidgets.h"
#include "commands/CommandPages.h"
#include "commands/GraphLayout.h"
#include "commands/GraphPainter.h"
#include "commands/GraphWindow.h"

namespace zov {

class ActMenue;
class UndoStore;

enum class GraphKind { Command, Action };

// The page's operations a graph runs. Each one ends with the page's refresh where it changes anything.
struct GraphPageOps {
    std::function<void()> next;
    std::function<void()> previous;
    std::function<void()> move_up;    // swap with the next record
    std::function<void()> move_down;  // swap with the previous record
    std::function<void()> copy;
    std::function<void()> paste;
    std::function<void()> remove;
    std::function<void()> undo;
    std::function<void()> redo;
    std::function<void(const wxString& path)> open_file;  // command graph; empty: never offered
    std::function<void(bool follow)> refresh;              // after a click made a record current
};

// Where a graph reads and draws.
struct GraphContext {
    GraphPaintSetup paint;             // the document, key painter settings, block and tool font
    const UndoStore* undo = nullptr;   // its depths grey "undo" and "redo"; null: both greyed
};

// The context of the editor's own objects (document A, its settings, block and undo store).
GraphContext editor_graph_context();

// The file "open file" offers for the current command, '\' read as '/' and a relative name taken
// against the working folder; empty when the command is no system command 0, 1, 3 or 5 or the file
// is no existing regular file.
wxString command_open_file_path(const AppData& a);

// Shows a graph's popup menu; a popup runs its own event loop, so tests put their own in its place.
using GraphMenuPresenter = std::function<void(wxWindow& canvas, wxMenu& menu)>;
// Empty: the toolkit's popup at the mouse.
void set_graph_menu_presenter(GraphMenuPresenter presenter);

class GraphCanvas : public wxScrolled<wxWindow> {
public:
    GraphCanvas(wxWindow* parent, GraphKind kind, const GraphContext& context, const bool& view_all,
                const GraphPageOps& ops);
    ~GraphCanvas() override = default;

    // Lays out the view of the page's mode, sets the virtual size, scrolls the current box into view
    // and asks for a repaint, which draws.
    void redraw();

    const GraphLayout& layout() const { return layout_; }
    // The box the last redraw scrolled to (or a click selected); -1: none.
    int chosen_box() const { return chosen_; }

    // The popup menu as it would open now.
    std::unique_ptr<wxMenu> make_popup() const;
    // A popup entry chosen.
    void run_popup_entry(int id);

    // Draws the visible part into the context, prepared for the scroll position (the paint's drawing).
    void paint_visible(wxDC& dc);

    void on_paint(wxPaintEvent& event);
    void on_left_down(wxMouseEvent& event);
    void on_right_down(wxMouseEvent& event);
    void show_popup();

private:
    GraphLayout lay_out();
    std::int32_t current() const;

    GraphKind kind_;
    GraphContext context_;
    const bool& view_all_;
    const GraphPageOps& ops_;
    GraphTextWidths widths_;
    GraphLayout layout_;
    bool fresh_ = false;  // laid out by redraw and not yet painted
    int chosen_ = -1;
};

class ComConView final : public GraphCanvas {
public:
    ComConView(wxWindow* parent, const GraphContext& context, const bool& view_all, const GraphPageOps& ops)
        : GraphCanvas(parent, GraphKind::Command, context, view_all, ops) {}
    ~ComConView() override = default;
};

class ActConView final : public GraphCanvas {
public:
    ActConView(wxWindow* parent, const GraphContext& context, const bool& view_all, const GraphPageOps& ops)
        : GraphCanvas(parent, GraphKind::Action, context, view_all, ops) {}
    ~ActConView() override = default;
};

class GraphFrame : public wxFrame, public GraphWindow {
public:
    // Sets the open flag; the page then places, sizes and shows the frame and calls update_buttons.
    GraphFrame(wxWindow* parent, const wxString& title, GraphKind kind, const GraphContext& context,
               bool& graph_open, bool& view_all, GraphPlace& place, GraphPageOps ops);
    ~GraphFrame() override = default;

    void move_to(int x, int y) override { Move(x, y); }
    void set_frame_size(int width, int height) override { SetSize(width, height); }
    wxPoint frame_position() const override { return GetPosition(); }
    wxSize frame_size() const override { return GetSize(); }
    void show() override { Show(); }
    // Enables the navigation buttons, labels the mode button and redraws the canvas.
    void update_buttons() override;
    void destroy() override { Destroy(); }

    void on_close(wxCloseEvent& event);
    void on_close_button(wxCommandEvent& event);
    void on_toggle_view(wxCommandEvent& event);

    GraphCanvas* canvas() const { return canvas_; }
    zovButton* view_button() const { return view_; }
    zovButton* next_button() const { return next_; }
    zovButton* previous_button() const { return previous_; }
    zovButton* move_up_button() const { return move_up_; }
    zovButton* move_down_button() const { return move_down_; }
    zovButton* close_button() const { return close_; }

private:
    void close_window();

    bool& graph_open_;
    bool& view_all_;
    GraphPlace& place_;
    GraphKind kind_;
    AppData& doc_;
    GraphPageOps ops_;
    GraphCanvas* canvas_;
    zovPanel* panel_;
    zovPanel* buttons_;
    zovButton* close_;
    zovButton* view_;
    zovButton* next_;
    zovButton* previous_;
    zovButton* move_up_;
    zovButton* move_down_;
};

class GrComWin final : public GraphFrame, public CommandViewWindow {
public:
    GrComWin(wxWindow* page, const wxString& title, const GraphContext& context, bool& graph_open,
             bool& view_all, GraphPlace& place, GraphPageOps ops)
        : GraphFrame(page, title, GraphKind::Command, context, graph_open, view_all, place, std::move(ops)) {}
    ~GrComWin() override = default;

    // The command page drives it as its view window.
    void move_to(int x, int y) override { GraphFrame::move_to(x, y); }
    void set_frame_size(int width, int height) override { GraphFrame::set_frame_size(width, height); }
    wxPoint frame_position() const override { return GraphFrame::frame_position(); }
    wxSize frame_size() const override { return GraphFrame::frame_size(); }
    void show() override { GraphFrame::show(); }
    void update() override { update_buttons(); }
    void destroy() override { GraphFrame::destroy(); }
};

class GrActWin final : public GraphFrame {
public:
    GrActWin(wxWindow* page, const wxString& title, const GraphContext& context, bool& graph_open,
             bool& view_all, GraphPlace& place, GraphPageOps ops)
        : GraphFrame(page, title, GraphKind::Action, context, graph_open, view_all, place, std::move(ops)) {}
    ~GrActWin() override = default;
};

// The command page's operations for its graph.
GraphPageOps command_graph_ops(ComMenue& page);
// The graph window maker the editor gives the command page (ComMenue::set_graph_maker).
CommandViewWindow* make_command_graph(ComMenue& page, const wxString& title, bool& graph_open, bool& view_all);

// The action page's operations for its graph.
GraphPageOps action_graph_ops(ActMenue& page);
// The graph window maker the editor gives the action page (ActMenue::set_graph_maker).
GraphWindow* make_action_graph(ActMenue& page, const wxString& title, bool& graph_open, bool& view_all);

}  // namespace zov
