#include "pages/WiInfoPanel.h"

#include <algorithm>

#include <wx/colordlg.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "dialogs/ModeEntryDialogs.h"
#include "dialogs/NumberEntryDialogs.h"
#include "dialogs/PictureFileDialog.h"
#include "dialogs/SingleValueDialogs.h"
#include "dialogs/WinZoomDialog.h"
#include "dialogs/zovColourDialog.h"
#include "document/Documents.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "editor/ColourWx.h"
#include "editor/EditDrawWin.h"
#include "editor/EditStep.h"
#include "editor/EditorObjects.h"
#include "editor/NumberReaders.h"
#include "editor/RecordText.h"
#include "pages/ElementPages.h"

namespace zov {

namespace {

// The fifo dialog's range; the block has ten terminal FIFOs.
constexpr std::int32_t kFifoMin = 0;
constexpr std::int32_t kFifoMax = 7;

wxString tr(const char* text) { return wxGetTranslation(text); }

}  // namespace

PanelServices editor_document() {
    PanelServices s;
    s.doc = editor_objects().documents()->A.get();
    return s;
}

void toggle_selection(AppData& doc, const std::function<void()>& redraw) {
    doc.show_selection = !doc.show_selection;
    if (redraw) redraw();
}

WiInfoPanel::WiInfoPanel(wxWindow* parent) : WiInfoPanel(parent, editor_document()) {}

WiInfoPanel::WiInfoPanel(wxWindow* parent, PanelServices services)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_RAISED | wxTAB_TRAVERSAL, "panel"),
      services_(std::move(services)),
      in_editor_(!services_.undo),
      doc_(*services_.doc) {
    SetBackgroundColour(panel_grey());
    if (const EditorSettings* s = editor_settings(); s && s->tool_font.IsOk()) SetFont(s->tool_font);

    constexpr long kField = wxTE_PROCESS_ENTER | wxTE_CENTRE;
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    // The strip: index field and the two boxes.
    auto* strip = new zovPanel(this, wxBORDER_NONE);
    auto* strip_sizer = new wxBoxSizer(wxHORIZONTAL);
    index_ = new zovTextCtrl(strip, 40, 20, wxID_ANY, kField);
    move_content_ = new wxCheckBox(strip, wxID_ANY, tr("move content"));
    move_content_->SetMinSize(wxSize(110, 20));
    fix_selection_ = new wxCheckBox(strip, wxID_ANY, tr("fix selection"));
    fix_selection_->SetMinSize(wxSize(110, 20));
    strip_sizer->Add(index_, 0, wxALL, 5);
    strip_sizer->Add(move_content_, 1, wxALL, 5);
    strip_sizer->Add(fix_selection_, 1, wxALL, 5);
    strip->SetSizer(strip_sizer);

    // The section: heading, grid, filler.
    auto* section = new zovPanel(this, wxBORDER_SUNKEN);
    auto* section_sizer = new wxBoxSizer(wxVERTICAL);
    auto* heading = new zovText(section, tr("feature"), wxALIGN_CENTRE_HORIZONTAL);
    heading->SetMinSize(wxSize(100, 20));
    auto* grid = new wxGridBagSizer(0, 0);

    struct ButtonDef {
        Property p;
        const char* label;
        int width;
        void (WiInfoPanel::*handler)();
    };
    const ButtonDef defs[kPropertyCount] = {
        {Property::X, "x-pos", 40, &WiInfoPanel::on_set_x},
        {Property::Y, "y-pos", 40, &WiInfoPanel::on_set_y},
        {Property::Width, "width", 40, &WiInfoPanel::on_set_width},
        {Property::Height, "height", 40, &WiInfoPanel::on_set_height},
        {Property::Group, "group", 40, &WiInfoPanel::on_set_group},
        {Property::Layer, "layer", 40, &WiInfoPanel::on_set_layer},
        {Property::FieldColour, "field color", 105, &WiInfoPanel::on_select_field_colour},
        {Property::TextColour, "text color", 105, &WiInfoPanel::on_select_text_colour},
        {Property::Mode, "mode", 105, &WiInfoPanel::on_set_mode},
        {Property::TextZoom, "text zoom", 105, &WiInfoPanel::on_set_text_zoom},
        {Property::Text, "text", 40, &WiInfoPanel::on_set_text_mode},
        {Property::Name, "name", 40, &WiInfoPanel::on_set_name},
        {Property::Fifo, "fifo", 40, &WiInfoPanel::on_set_fifo},
    };
    for (const ButtonDef& d : defs) {
        wxButton* b = new zovButton(section, tr(d.label), d.width, 20, wxID_ANY);
        buttons_[static_cast<std::size_t>(d.p)] = b;
        b->Bind(wxEVT_BUTTON, [this, h = d.handler](wxCommandEvent&) { (this->*h)(); });
    }
    auto field = [&](int width, void (WiInfoPanel::*handler)()) {
        wxTextCtrl* f = new zovTextCtrl(section, width, 20, wxID_ANY, kField);
        f->Bind(wxEVT_TEXT_ENTER, [this, handler](wxCommandEvent&) { (this->*handler)(); });
        return f;
    };
    x_ = field(60, &WiInfoPanel::on_x_entered);
    y_ = field(60, &WiInfoPanel::on_y_entered);
    width_ = field(60, &WiInfoPanel::on_width_entered);
    height_ = field(60, &WiInfoPanel::on_height_entered);
    group_ = field(60, &WiInfoPanel::on_group_entered);
    layer_ = field(60, &WiInfoPanel::on_layer_entered);
    text_ = field(170, &WiInfoPanel::on_text_entered);
    name_ = field(170, &WiInfoPanel::on_name_entered);
    fifo_ = field(60, &WiInfoPanel::on_fifo_entered);

    auto put = [&](wxWindow* w, int row, int col, int span) {
        grid->Add(w, wxGBPosition(row, col), wxGBSpan(1, span), wxEXPAND);
    };
    put(button(Property::X), 0, 0, 1);
    put(x_, 0, 1, 2);
    put(button(Property::Y), 0, 3, 1);
    put(y_, 0, 4, 2);
    put(button(Property::Width), 1, 0, 1);
    put(width_, 1, 1, 2);
    put(button(Property::Height), 1, 3, 1);
    put(height_, 1, 4, 2);
    put(button(Property::Group), 2, 0, 1);
    put(group_, 2, 1, 2);
    put(button(Property::Layer), 2, 3, 1);
    put(layer_, 2, 4, 2);
    put(button(Property::FieldColour), 3, 0, 3);
    put(button(Property::TextColour), 3, 3, 3);
    put(button(Property::Mode), 4, 0, 3);
    put(button(Property::TextZoom), 4, 3, 3);
    put(button(Property::Text), 5, 0, 1);
    put(text_, 5, 1, 5);
    put(button(Property::Name), 6, 0, 1);
    put(name_, 6, 1, 5);
    put(button(Property::Fifo), 7, 0, 1);
    put(fifo_, 7, 1, 2);
    for (int c = 0; c < 6; ++c) grid->AddGrowableCol(static_cast<std::size_t>(c));
    for (int r = 0; r < 8; ++r) grid->AddGrowableRow(static_cast<std::size_t>(r));

    section_sizer->Add(heading, 1, wxALIGN_CENTRE_HORIZONTAL);
    section_sizer->Add(grid, 8, wxEXPAND);
    section_sizer->AddStretchSpacer(3);
    section->SetSizer(section_sizer);

    sizer->Add(strip, 1, wxEXPAND);
    sizer->Add(section, 12, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    SetSizer(sizer);

    index_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { on_index_entered(); });
    move_content_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { on_check_box(); });
    fix_selection_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { on_check_box(); });

    doc_.show_alternate = false;
    doc_.fix_selection = false;
    refresh();
}

std::int32_t WiInfoPanel::current() const {
    const std::int32_t count = std::clamp(doc_.window_count, 0, kMaxWindows);
    return doc_.current_window >= 1 && doc_.current_window <= count ? doc_.current_window : 0;
}

const WindowRecord& WiInfoPanel::shown() const { return doc_.windows[static_cast<std::size_t>(current())]; }

void WiInfoPanel::redraw() const {
    if (services_.redraw) {
        services_.redraw();
    } else if (in_editor_) {
        if (EditDrawWin* d = editor_objects().edit_drawing()) d->redraw_all();
    }
}

UndoStore* WiInfoPanel::undo_store() const {
    if (services_.undo) return services_.undo;
    return in_editor_ ? editor_objects().undo() : nullptr;
}

FileChooser* WiInfoPanel::chooser() const {
    if (services_.chooser) return services_.chooser;
    return in_editor_ ? editor_objects().chooser : nullptr;
}

void WiInfoPanel::page_refresh() {
    // On the window page every handler ends with the page's refresh, which runs this panel's. The page
    // is looked up here, not when the panel is built: the page may still be under construction then.
    if (refresh_page_)
        refresh_page_();
    else if (auto* page = dynamic_cast<WinMenue*>(GetParent()))
        page->refresh_page();
    else
        refresh();
}

void WiInfoPanel::refresh() {
    const WindowRecord& w = shown();
    index_->ChangeValue(wxString::Format("%d", doc_.current_window));
    x_->ChangeValue(wxString::Format("%d", w.x));
    y_->ChangeValue(wxString::Format("%d", w.y));
    width_->ChangeValue(wxString::Format("%d", w.width));
    height_->ChangeValue(wxString::Format("%d", w.height));
    group_->ChangeValue(wxString::Format("%d", w.group));
    layer_->ChangeValue(wxString::Format("%d", w.layer));
    fifo_->ChangeValue(wxString::Format("%d", w.fifo_number));
    name_->ChangeValue(field_to_wx(w.name));
    text_->ChangeValue(field_to_wx(w.text));
    move_content_->SetValue(doc_.move_content);
    fix_selection_->SetValue(doc_.fix_selection);

    const bool any = current() != 0;
    for (wxButton* b : buttons_) b->Enable(any);
    if (any && (w.mode & WindowModeBits::kActivateTerminal)) button(Property::Text)->Enable(false);

    redraw();
}

void WiInfoPanel::record_window_undo() {
    doc_.window_before = before;
    if (UndoStore* u = undo_store()) u->push_undo(EditorPage::Win, doc_.current_window, 0);
}

// ---- index and boxes ----

void WiInfoPanel::on_index_entered() {
    // Held to 0..count, so that the refresh never reads past the table.
    const std::int32_t count = std::clamp(doc_.window_count, 0, kMaxWindows);
    doc_.current_window = std::clamp(read_panel_number(index_->GetValue()), 0, count);
    doc_.pending_change = PendingChange::None;
    page_refresh();
}

void WiInfoPanel::on_check_box() {
    doc_.fix_selection = fix_selection_->GetValue();
    doc_.move_content = move_content_->GetValue();
    page_refresh();
}

// ---- typed fields ----

void WiInfoPanel::typed_number(wxTextCtrl* field, const std::function<void(WindowRecord&, std::int32_t)>& write) {
    const std::int32_t n = read_panel_number(field->GetValue());
    // With no current window an Enter would write the application area: it changes nothing.
    UndoStore* undo = undo_store();
    if (!undo) return page_refresh();
    WindowEdit edit(doc_, *undo, current(), before);
    if (edit.valid()) {
        edit.begin();
        edit.accept([&](WindowRecord& w) { write(w, n); });
    }
    edit.end([this] { page_refresh(); });
}

void WiInfoPanel::on_x_entered() {
    typed_number(x_, [this](WindowRecord& w, std::int32_t n) { w.x = doc_.snap_x(n); });
}
void WiInfoPanel::on_y_entered() {
    typed_number(y_, [this](WindowRecord& w, std::int32_t n) { w.y = doc_.snap_y(n); });
}
void WiInfoPanel::on_width_entered() {
    typed_number(width_, [this](WindowRecord& w, std::int32_t n) { w.width = doc_.snap_width(n); });
}
void WiInfoPanel::on_height_entered() {
    typed_number(height_, [this](WindowRecord& w, std::int32_t n) { w.height = doc_.snap_height(n); });
}
void WiInfoPanel::on_group_entered() {
    typed_number(group_, [](WindowRecord& w, std::int32_t n) { w.group = n; });
}
void WiInfoPanel::on_layer_entered() {
    typed_number(layer_, [](WindowRecord& w, std::int32_t n) { w.layer = n; });
}
void WiInfoPanel::on_fifo_entered() {
    // The fifo dialog's range, so that a terminal never names a FIFO the block does not have.
    typed_number(fifo_, [](WindowRecord& w, std::int32_t n) { w.fifo_number = std::clamp(n, kFifoMin, kFifoMax); });
}

void WiInfoPanel::on_name_entered() {
    name_->SetMaxLength(kNameFieldSize - 1);
    const wxString text = name_->GetValue();
    UndoStore* undo = undo_store();
    if (!undo) return page_refresh();
    WindowEdit edit(doc_, *undo, current(), before);
    if (edit.valid()) {
        edit.begin();
        edit.accept([&](WindowRecord& w) { store_name(w.name, text); });
    }
    edit.end([this] { page_refresh(); });
}

void WiInfoPanel::on_text_entered() {
    const wxString text = text_->GetValue();
    UndoStore* undo = undo_store();
    if (!undo) return page_refresh();
    WindowEdit edit(doc_, *undo, current(), before);
    if (edit.valid()) {
        edit.begin();
        edit.accept([&](WindowRecord& w) { store_text(w.text, text); });
    }
    edit.end([this] { page_refresh(); });
}

// ---- dialogs ----

template <class Dialog>
void WiInfoPanel::open(Dialog& dialog, EditContext context, std::optional<EditAxis> axis,
                       const std::function<void()>& set, const std::function<void(WindowRecord&)>& write) {
    UndoStore* undo = undo_store();
    if (!undo) return;
    WindowEdit edit(doc_, *undo, current(), before);
    if (!edit.valid()) return;
    edit.begin();
    // The axis before the set operation, so that its first rounding is this dialog's; the context
    // after it, so that filling the dialog writes nothing.
    if (axis) edit.set_axis(*axis);
    set();
    if (edit.show(context, axis, [&] { return dialog.ShowModal() == wxID_OK; }))
        edit.accept(write);
    else
        edit.cancel();
    edit.end([this] { page_refresh(); });
}

namespace {

// The same field of the windows before and after the current one; slot 0 stands before window 1, and
// no window stands after the last.
struct Neighbours {
    const WindowRecord& previous;
    const WindowRecord* next;
};

Neighbours neighbours(const AppData& doc, std::int32_t index) {
    const std::int32_t count = std::clamp(doc.window_count, 0, kMaxWindows);
    const WindowRecord* next = index < count ? &doc.windows[static_cast<std::size_t>(index + 1)] : nullptr;
    return {doc.windows[static_cast<std::size_t>(std::max(index - 1, 0))], next};
}

template <class F>
std::int32_t next_or_0(const Neighbours& n, F field) {
    return n.next ? field(*n.next) : 0;
}

}  // namespace

void WiInfoPanel::on_set_x() {
    zovPositioEntryDialog dialog(GetParent(), tr("set window X start"), 0, &doc_);
    const std::int32_t i = current();
    open(dialog, EditContext::WindowX, EditAxis::X, [&] {
        const WindowRecord& w = shown();
        const Neighbours n = neighbours(doc_, i);
        dialog.set_values(w.x, n.previous.x, next_or_0(n, [](const WindowRecord& r) { return r.x; }), w.width,
                          n.previous.width, next_or_0(n, [](const WindowRecord& r) { return r.width; }),
                          doc_.raster_size, i, doc_.window_count);
    }, [&](WindowRecord& w) { w.x = dialog.get_value(); });
}

void WiInfoPanel::on_set_y() {
    zovPositioEntryDialog dialog(GetParent(), tr("set window Y start"), 1, &doc_);
    const std::int32_t i = current();
    open(dialog, EditContext::WindowY, EditAxis::Y, [&] {
        const WindowRecord& w = shown();
        const Neighbours n = neighbours(doc_, i);
        dialog.set_values(w.y, n.previous.y, next_or_0(n, [](const WindowRecord& r) { return r.y; }), w.height,
                          n.previous.height, next_or_0(n, [](const WindowRecord& r) { return r.height; }),
                          doc_.raster_size, i, doc_.window_count);
    }, [&](WindowRecord& w) { w.y = dialog.get_value(); });
}

void WiInfoPanel::on_set_width() {
    zovSizeEntryDialog dialog(GetParent(), tr("set window width"), &doc_);
    const std::int32_t i = current();
    open(dialog, EditContext::WindowWidth, EditAxis::Width, [&] {
        const Neighbours n = neighbours(doc_, i);
        dialog.set_values(shown().width, n.previous.width, next_or_0(n, [](const WindowRecord& r) { return r.width; }),
                          doc_.raster_size, i, doc_.window_count);
    }, [&](WindowRecord& w) { w.width = dialog.get_value(); });
}

void WiInfoPanel::on_set_height() {
    zovSizeEntryDialog dialog(GetParent(), tr("set window height"), &doc_);
    const std::int32_t i = current();
    open(dialog, EditContext::WindowHeight, EditAxis::Height, [&] {
        const Neighbours n = neighbours(doc_, i);
        dialog.set_values(shown().height, n.previous.height,
                          next_or_0(n, [](const WindowRecord& r) { return r.height; }), doc_.raster_size, i,
                          doc_.window_count);
    }, [&](WindowRecord& w) { w.height = dialog.get_value(); });
}

void WiInfoPanel::on_set_group() {
    zovgroupEntryDialog dialog(GetParent(), tr("set window group"));
    const std::int32_t i = current();
    open(dialog, EditContext::None, std::nullopt, [&] {
        const Neighbours n = neighbours(doc_, i);
        dialog.set_values(shown().group, n.previous.group, next_or_0(n, [](const WindowRecord& r) { return r.group; }),
                          i, doc_.window_count);
    }, [&](WindowRecord& w) { w.group = dialog.get_value(); });
}

void WiInfoPanel::on_set_layer() {
    zovgroupEntryDialog dialog(GetParent(), tr("set window layer"));
    const std::int32_t i = current();
    open(dialog, EditContext::WindowLayer, std::nullopt, [&] {
        const Neighbours n = neighbours(doc_, i);
        dialog.set_values(shown().layer, n.previous.layer, next_or_0(n, [](const WindowRecord& r) { return r.layer; }),
                          i, doc_.window_count);
    }, [&](WindowRecord& w) { w.layer = dialog.get_value(); });
}

void WiInfoPanel::on_set_mode() {
    zovWinModeEntryDialog dialog(GetParent(), tr("set window mode"));
    open(dialog, EditContext::WindowMode, std::nullopt, [&] { dialog.set_mode(shown().mode); },
         [&](WindowRecord& w) { w.mode = dialog.get_mode(); });
}

void WiInfoPanel::on_set_text_mode() {
    zovWinTextDialog dialog(GetParent(), tr("set window text mode"));
    dialog.set_chooser(chooser());
    open(dialog, EditContext::WindowTextAndMode, std::nullopt,
         [&] { dialog.set_text_mode(field_to_wx(shown().text), shown().mode); },
         [&](WindowRecord& w) {
             store_text(w.text, dialog.get_text());
             w.mode = dialog.get_mode();
         });
}

void WiInfoPanel::on_set_text_zoom() {
    zovWinZoomDialog dialog(GetParent(), tr("set window text zoom"));
    open(dialog, EditContext::WindowTextZoom, std::nullopt,
         [&] { dialog.set_zoom(static_cast<std::int32_t>(shown().text_zoom)); },
         [&](WindowRecord& w) { w.text_zoom = static_cast<std::uint32_t>(dialog.get_zoom()); });
}

void WiInfoPanel::on_set_name() {
    zovTextEntryDialog dialog(GetParent(), tr("set window name"));
    open(dialog, EditContext::None, std::nullopt, [&] { dialog.set_text(field_to_wx(shown().name)); },
         [&](WindowRecord& w) { store_name(w.name, dialog.get_text()); });
}

void WiInfoPanel::on_set_fifo() {
    zovFifoEntryDialog dialog(GetParent(), tr("set fifo"));
    open(dialog, EditContext::None, std::nullopt, [&] { dialog.set_value(shown().fifo_number, kFifoMin, kFifoMax); },
         [&](WindowRecord& w) { w.fifo_number = dialog.get_value(); });
}

// ---- colour pickers ----

void WiInfoPanel::pick_colour(const wxString& title, std::uint32_t WindowRecord::*field,
                              void (WiInfoPanel::*live)(const wxColour&)) {
    UndoStore* undo = undo_store();
    if (!undo) return;
    WindowEdit edit(doc_, *undo, current(), before);
    if (!edit.valid()) return;
    edit.begin();
    EditorSettings* settings = editor_settings();
    wxColourData data = settings ? settings->colour_data : wxColourData();
    data.SetColour(colour_from_word(edit.record()->*field));
    zovColourDialog dialog(this, data, title);
    dialog.Bind(wxEVT_COLOUR_CHANGED, [this, live](wxColourDialogEvent& e) { (this->*live)(e.GetColour()); });
    if (dialog.ShowModal() == wxID_OK) {
        if (settings) settings->colour_data = dialog.GetColourData();
        const std::uint32_t word = colour_word(dialog.GetColourData().GetColour());
        edit.accept([&](WindowRecord& w) { w.*field = word; });
    } else {
        edit.cancel();
    }
    edit.end([this] { page_refresh(); });
}

void WiInfoPanel::colour_changed(std::uint32_t WindowRecord::*field, const wxColour& colour) {
    // Shown at once; recorded only when the picker ends with OK.
    const std::int32_t i = current();
    if (i == 0) return;
    doc_.windows[static_cast<std::size_t>(i)].*field = colour_word(colour);
    page_refresh();
}

void WiInfoPanel::on_field_colour_changed(const wxColour& colour) { colour_changed(&WindowRecord::field_colour, colour); }

void WiInfoPanel::on_text_colour_changed(const wxColour& colour) { colour_changed(&WindowRecord::text_colour, colour); }

void WiInfoPanel::on_select_field_colour() {
    pick_colour(tr("select fieldcolor"), &WindowRecord::field_colour, &WiInfoPanel::on_field_colour_changed);
}

void WiInfoPanel::on_select_text_colour() {
    pick_colour(tr("select textcolor"), &WindowRecord::text_colour, &WiInfoPanel::on_text_colour_changed);
}

}  // namespace zov
