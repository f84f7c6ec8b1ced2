/*
 * Shows a command or action graph in its own window, with a column of buttons beside a scrolling
 * canvas. update_buttons brings the window up to date: it sets the button states and calls redraw,
 * which lays out the graph, scrolls to the current box where needed and requests a paint. In the
 * other direction, a left click writes the current index into the document and asks the page to
 * refresh, while buttons and popup entries run page handlers held in a GraphPageOps. The flags,
 * the stored geometry and these operations come from the page, which is also the window's parent.
 */
#include "commands/GraphViews.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "commands/ActMenue.h"
#include "document/AppData.h"
#include "document/Documents.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "editor/EditorObjects.h"
#include "editor/UndoStore.h"

namespace zov {

namespace {

GraphMenuPresenter& presenter() {
    static GraphMenuPresenter p;
    return p;
}

wxString tr(const char* text) { return wxGetTranslation(text); }

enum PopupId { kCancel = 2022, kCopy = 2023, kPaste = 2025, kDelete = 2026, kUndo = 2027, kRedo = 2028, kOpenFile = 2030 };

void call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

// The pointers are borrowed from the editor objects. The documents object must exist before this
// call, while settings and link may be missing and then leave their fields unset.
GraphContext editor_graph_context() {
    EditorObjects& o = editor_objects();
    GraphContext c;
    c.paint.doc = o.documents()->A.get();
    c.paint.settings = o.settings();
    c.paint.block = o.link() ? o.link()->block() : nullptr;
    if (o.settings()) c.paint.font = o.settings()->tool_font;
    c.undo = o.undo();
    return c;
}

wxString command_open_file_path(const AppData& a) {
    const std::int32_t c = a.current_command;
    // Commands count from 1, so index 0 gives an empty path; the index may exceed neither the
    // count nor kMaxCommands.
    if (c < 1 || c > std::min(a.command_count, kMaxCommands)) return {};
    const CommandRecord& r = a.commands[static_cast<std::size_t>(c)];
    if (!(r.code_word & CommandKind::SYSTEM)) return {};
    // The low byte selects the system command: 0, 1, 3 and 5 go on to the file field, while 2, for
    // example, returns an empty path.
    const std::uint32_t number = r.code_word & 0xFFu;
    if (number != 0 && number != 1 && number != 3 && number != 5) return {};
    wxString path = field_to_wx(r.file);
    if (path.empty()) return {};
    path.Replace("\\", "/");
    wxFileName name(path);
    if (!name.IsAbsolute()) name.MakeAbsolute(wxGetCwd());
    const wxString full = name.GetFullPath();
    return wxFileName::FileExists(full) ? full : wxString();
}

void set_graph_menu_presenter(GraphMenuPresenter p) { presenter() = std::move(p); }

// ---- the canvas ----

GraphCanvas::GraphCanvas(wxWindow* parent, GraphKind kind, const GraphContext& context, const bool& view_all,
                         const GraphPageOps& ops)
    : wxScrolled<wxWindow>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, "panel"),
      kind_(kind),
      context_(context),
      view_all_(view_all),
      ops_(ops),
      widths_(*this, context.paint.font) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);  // the paint clears it
    // One scroll unit is one pixel, which lets redraw hand pixel rows straight to Scroll.
    SetScrollRate(1, 1);
    SetVirtualSize(50, 50);
    Scroll(0, 0);
    Bind(wxEVT_PAINT, &GraphCanvas::on_paint, this);
    Bind(wxEVT_LEFT_DOWN, &GraphCanvas::on_left_down, this);
    Bind(wxEVT_RIGHT_DOWN, &GraphCanvas::on_right_down, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) { run_popup_entry(e.GetId()); });
}

std::int32_t GraphCanvas::current() const {
    const AppData& a = *context_.paint.doc;
    return kind_ == GraphKind::Command ? a.current_command : a.current_action;
}

// Only the command layout measures text; widths_ keeps the results, so a repeated layout asks the
// toolkit only for texts it has not stored.
GraphLayout GraphCanvas::lay_out() {
    const AppData& a = *context_.paint.doc;
    if (kind_ == GraphKind::Action) return layout_action_graph(a, view_all_);
    return layout_command_graph(a, view_all_, [this](std::string_view bytes) { return widths_(bytes); });
}

void GraphCanvas::redraw() {
    layout_ = lay_out();
    fresh_ = true;
    chosen_ = -1;
    // The new virtual size must be set before scrolling, since wxWidgets limits the scroll
    // position to it.
    SetVirtualSize(layout_.virtual_width, layout_.virtual_height);
    const std::int32_t top = CalcUnscrolledPosition(wxPoint(0, 0)).y;
    const std::int32_t height = GetClientSize().y;
    std::optional<std::int32_t> to;
    if (kind_ == GraphKind::Command) {
        if (const auto box = command_scroll_box(layout_, current(), view_all_)) {
            chosen_ = static_cast<int>(*box);
            to = command_scroll_position(layout_.hits[*box].y, top, height);
        }
    } else if (view_all_) {
        if (const auto b = action_scroll_box_top(layout_, current())) to = action_scroll_position(*b, top, height);
    }
    // The clamp matters for -1 in particular, which Scroll reads as "leave this axis alone". The
    // horizontal position returns to 0 with each such scroll.
    if (to) Scroll(0, std::max(0, *to));
    Refresh(false);
}

void GraphCanvas::on_paint(wxPaintEvent& /*event*/) {
    wxPaintDC dc(this);
    paint_visible(dc);
}

// Shifts the context so that layout coordinates can be drawn unchanged, then paints the visible
// rows: scrolled to 300 with a client height of 200, these are rows 300 up to 500. The fresh_ flag
// spares one layout only: the first paint after redraw reuses layout_, and each later one builds
// it again, which also keeps layout_.hits in step with what is drawn.
void GraphCanvas::paint_visible(wxDC& dc) {
    DoPrepareDC(dc);
    if (!fresh_) layout_ = lay_out();  // the document may have changed since the last redraw
    fresh_ = false;
    const int top = CalcUnscrolledPosition(wxPoint(0, 0)).y;
    paint_graph(layout_, context_.paint, dc, top, top + GetClientSize().y);
}

void GraphCanvas::on_left_down(wxMouseEvent& event) {
    AppData& a = *context_.paint.doc;
    const EditorPage own = kind_ == GraphKind::Command ? EditorPage::Com : EditorPage::Act;
    if (a.editor_page != own) return;
    // The click is turned into layout coordinates first, so it matches the boxes in a scrolled
    // canvas too.
    const wxPoint at = CalcUnscrolledPosition(event.GetPosition());
    const auto hit = graph_hit(layout_.hits, at.x, at.y);
    if (!hit) return;
    const std::int32_t index = layout_.hits[*hit].index;
    if (kind_ == GraphKind::Command) a.current_command = index;
    else a.current_action = index;
    chosen_ = static_cast<int>(*hit);
    // This comes last because a redraw during the refresh would replace layout_, and hit would
    // then refer to an old box list.
    if (ops_.refresh) ops_.refresh(true);
}

void GraphCanvas::on_right_down(wxMouseEvent& /*event*/) { show_popup(); }

std::unique_ptr<wxMenu> GraphCanvas::make_popup() const {
    auto menu = std::make_unique<wxMenu>();
    menu->Append(kCancel, tr("cancel"));
    menu->Append(kCopy, tr("copy"));
    menu->Append(kPaste, tr("paste"));
    menu->Append(kDelete, tr("delete"));
    menu->Append(kUndo, tr("undo"));
    menu->Append(kRedo, tr("redo"));
    menu->Enable(kUndo, context_.undo && context_.undo->undo_steps() > 0);
    menu->Enable(kRedo, context_.undo && context_.undo->redo_steps() > 0);
    if (kind_ == GraphKind::Command && ops_.open_file && !command_open_file_path(*context_.paint.doc).empty())
        menu->Append(kOpenFile, tr("open file"));
    return menu;
}

// The menu belongs to this call and is freed at its end, so a presenter must not keep a reference
// to it. PopupMenu returns once the menu is closed.
void GraphCanvas::show_popup() {
    const std::unique_ptr<wxMenu> menu = make_popup();
    if (presenter()) presenter()(*this, *menu);
    else PopupMenu(menu.get());
}

void GraphCanvas::run_popup_entry(int id) {
    switch (id) {
        case kCopy: call(ops_.copy); break;
        case kPaste: call(ops_.paste); break;
        case kDelete: call(ops_.remove); break;
        case kUndo: call(ops_.undo); break;
        case kRedo: call(ops_.redo); break;
        case kOpenFile: {
            if (kind_ != GraphKind::Command || !ops_.open_file) break;
            // The path is looked up again, as the document or the disk may have changed since the
            // menu was built.
            const wxString path = command_open_file_path(*context_.paint.doc);
            if (!path.empty()) ops_.open_file(path);
            break;
        }
        default: break;  // "cancel"
    }
}

// ---- the frame ----

namespace {

zovButton* place_button(wxWindow* panel, const char* label, int min_width, int y) {
    auto* b = new zovButton(panel, tr(label), min_width, 20, wxID_ANY);
    b->SetSize(80, 25);
    b->Move(10, y);
    return b;
}

}  // namespace

// Builds the window and passes its own ops_ to the canvas and the button handlers, so ops_ must be
// filled before either is made. Button states are left to update_buttons.
GraphFrame::GraphFrame(wxWindow* parent, const wxString& title, GraphKind kind, const GraphContext& context,
                       bool& graph_open, bool& view_all, GraphPlace& place, GraphPageOps ops)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxSize(250, 150), wxDEFAULT_FRAME_STYLE, "frame"),
      graph_open_(graph_open),
      view_all_(view_all),
      place_(place),
      kind_(kind),
      doc_(*context.paint.doc),
      ops_(std::move(ops)) {
    graph_open_ = true;
    if (context.paint.font.IsOk()) SetFont(context.paint.font);
    panel_ = new zovPanel(this, wxTAB_TRAVERSAL);
    buttons_ = new zovPanel(panel_, wxBORDER_SUNKEN);
    buttons_->SetMaxSize(wxSize(110, -1));
    buttons_->SetMinSize(wxSize(110, 230));
    if (kind == GraphKind::Command) canvas_ = new ComConView(panel_, context, view_all_, ops_);
    else canvas_ = new ActConView(panel_, context, view_all_, ops_);

    const bool com = kind == GraphKind::Command;
    close_ = place_button(buttons_, "close view", 90, 10);
    view_ = place_button(buttons_, "view all", 30, 40);
    next_ = place_button(buttons_, com ? "com +" : "act +", 30, 70);
    previous_ = place_button(buttons_, com ? "com -" : "act -", 30, 100);
    move_up_ = place_button(buttons_, "move up", 30, 130);
    move_down_ = place_button(buttons_, "move down", 30, 160);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttons_, 0, wxEXPAND | wxALL, 5);
    sizer->Add(canvas_, 1, wxEXPAND | wxALL, 5);
    panel_->SetSizer(sizer);
    SetSize(com ? 600 : 800, 240);

    close_->Bind(wxEVT_BUTTON, &GraphFrame::on_close_button, this);
    view_->Bind(wxEVT_BUTTON, &GraphFrame::on_toggle_view, this);
    const std::pair<zovButton*, std::function<void()>*> page_buttons[] = {
        {next_, &ops_.next}, {previous_, &ops_.previous}, {move_up_, &ops_.move_up}, {move_down_, &ops_.move_down}};
    // Copies the pointer, as page_buttons ends with the constructor; it points into the frame's
    // ops_. An operation left empty makes its button do nothing.
    for (const auto& [button, op] : page_buttons)
        button->Bind(wxEVT_BUTTON, [op = op](wxCommandEvent&) { call(*op); });
    Bind(wxEVT_CLOSE_WINDOW, &GraphFrame::on_close, this);
}

void GraphFrame::update_buttons() {
    const bool com = kind_ == GraphKind::Command;
    const GraphButtons b = graph_buttons(com ? doc_.current_command : doc_.current_action,
                                         com ? doc_.command_count : doc_.action_count);
    if (b.next) {
        next_->Enable(*b.next);
        move_up_->Enable(*b.next);
    }
    previous_->Enable(b.previous);
    move_down_->Enable(b.move_down);
    // The label names the view the button switches to, not the one shown.
    view_->SetLabel(view_all_ ? tr("view single") : tr("view all"));
    canvas_->redraw();
}

// Both ways of closing end here. Size and position are read before Destroy, and the flag is
// cleared at once because wxWidgets may delete the frame later.
void GraphFrame::close_window() {
    graph_open_ = false;
    store_view_size(place_, view_all_, GetSize());
    const wxPoint at = GetPosition();
    place_.x = at.x;
    place_.y = at.y;
    Destroy();
}

void GraphFrame::on_close(wxCloseEvent& /*event*/) { close_window(); }

void GraphFrame::on_close_button(wxCommandEvent& /*event*/) { close_window(); }

void GraphFrame::on_toggle_view(wxCommandEvent& /*event*/) {
    // This must come before the flip, so that the size is stored for the view being left.
    store_view_size(place_, view_all_, GetSize());
    view_all_ = !view_all_;
    update_buttons();
}

// ---- the pages' graphs ----

namespace {

// Wraps an event handler of a page as a plain function by calling it with an empty event. The page
// is held by reference and must outlive the result.
template <class Page>
std::function<void()> page_handler(Page& page, void (Page::*h)(wxCommandEvent&)) {
    return [&page, h] {
        wxCommandEvent unused;
        (page.*h)(unused);
    };
}

}  // namespace

GraphPageOps command_graph_ops(ComMenue& page) {
    GraphPageOps ops;
    ops.next = page_handler(page, &ComMenue::on_next_command);
    ops.previous = page_handler(page, &ComMenue::on_previous_command);
    ops.move_up = page_handler(page, &ComMenue::on_move_up);
    ops.move_down = page_handler(page, &ComMenue::on_move_down);
    ops.copy = page_handler(page, &ComMenue::on_copy);
    ops.paste = page_handler(page, &ComMenue::on_paste);
    ops.remove = page_handler(page, &ComMenue::on_delete_command);
    ops.undo = page_handler(page, &ComMenue::on_undo);
    ops.redo = page_handler(page, &ComMenue::on_redo);
    // The path is dropped: the page's handler gets only an empty event.
    ops.open_file = [&page](const wxString&) {
        wxCommandEvent unused;
        page.on_open_file(unused);
    };
    ops.refresh = [&page](bool follow) { page.refresh_page(follow); };
    return ops;
}

CommandViewWindow* make_command_graph(ComMenue& page, const wxString& title, bool& graph_open, bool& view_all) {
    // The page is the frame's parent, so wxWidgets owns the returned window and destroys it along
    // with the page that the operations refer to.
    return new GrComWin(&page, title, editor_graph_context(), graph_open, view_all, page.graph_geometry(),
                        command_graph_ops(page));
}

// open_file stays empty, so make_popup adds no such entry for actions.
GraphPageOps action_graph_ops(ActMenue& page) {
    GraphPageOps ops;
    ops.next = page_handler(page, &ActMenue::on_next_action);
    ops.previous = page_handler(page, &ActMenue::on_previous_action);
    ops.move_up = page_handler(page, &ActMenue::on_move_up);
    ops.move_down = page_handler(page, &ActMenue::on_move_down);
    ops.copy = page_handler(page, &ActMenue::on_copy);
    ops.paste = page_handler(page, &ActMenue::on_paste);
    ops.remove = page_handler(page, &ActMenue::on_delete_action);
    ops.undo = page_handler(page, &ActMenue::on_undo);
    ops.redo = page_handler(page, &ActMenue::on_redo);
    ops.refresh = [&page](bool follow) { page.refresh_page(follow); };
    return ops;
}

GraphWindow* make_action_graph(ActMenue& page, const wxString& title, bool& graph_open, bool& view_all) {
    return new GrActWin(&page, title, editor_graph_context(), graph_open, view_all, page.graph_geometry(),
                        action_graph_ops(page));
}

}  // namespace zov
