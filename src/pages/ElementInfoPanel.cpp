/*
 * Carries one edit of the current window, key or object record from a field, dialog or colour
 * picker to the document and its undo history. Typed values go through edit_current and the
 * openers through run_dialog; both wrap the change in a RecordEdit that starts from the
 * before-image and ends in a page refresh, while pick_colour follows the same steps and also
 * writes colours live. The document, the before-image and the undo store are shared by these
 * paths. Derived panels build the buttons first, then the position fields, and only then the grid
 * rows that pair them.
 */
#include "pages/ElementInfoPanel.h"

#include <algorithm>
#include <array>
#include <utility>

#include <wx/colordlg.h>
#include <wx/intl.h>

#include "dialogs/NumberEntryDialogs.h"
#include "dialogs/SingleValueDialogs.h"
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

// Title of the box that typed_column_number shows when a typed value was held to its column.
constexpr const char* kColumnHoldCaption = "value held";

wxString tr(const char* text) { return wxGetTranslation(text); }

// The page each kind's panel sits on.
template <class Record>
struct PageOf;
// The primary template has no definition, so a record kind without its own specialisation fails to
// compile in page_refresh instead of losing its page silently.
template <>
struct PageOf<WindowRecord> {
    using type = WinMenue;
};
template <>
struct PageOf<KeyRecord> {
    using type = KeyMenue;
};
template <>
struct PageOf<ObjectRecord> {
    using type = ObjMenue;
};

// The openers every panel has, in the order x, y, width, height, group, layer, name.
enum SharedOpener { kX, kY, kWidth, kHeight, kGroup, kLayer, kName };
using SharedOpeners = std::array<PanelOpener, 7>;

// Indexed by SharedOpener, so the entries of each specialisation must keep that order: kLayer is 5
// and must find the layer entry in the sixth place. The primary is value-initialised, so a new
// record kind without a specialisation would compile but hand null titles to the dialogs.
template <class Record>
constexpr SharedOpeners kOpeners{};
// Group and name carry EditContext::None in all three tables, while position, size and layer each
// name a context of their kind.
template <>
constexpr SharedOpeners kOpeners<WindowRecord>{{
    {"set window X start", EditContext::WindowX}, {"set window Y start", EditContext::WindowY},
    {"set window width", EditContext::WindowWidth}, {"set window height", EditContext::WindowHeight},
    {"set window group", EditContext::None}, {"set window layer", EditContext::WindowLayer},
    {"set window name", EditContext::None},
}};
template <>
constexpr SharedOpeners kOpeners<KeyRecord>{{
    {"set keypick X start", EditContext::KeyX}, {"set keypick Y start", EditContext::KeyY},
    {"set keypick width", EditContext::KeyWidth}, {"set keypick height", EditContext::KeyHeight},
    {"set keypick group", EditContext::None}, {"set keypick layer", EditContext::KeyLayer},
    {"set keypick name", EditContext::None},
}};
template <>
constexpr SharedOpeners kOpeners<ObjectRecord>{{
    {"set Objdow X start", EditContext::ObjectX}, {"set Objdow Y start", EditContext::ObjectY},
    {"set Objdow width", EditContext::ObjectWidth}, {"set Objdow height", EditContext::ObjectHeight},
    {"set Objdow group", EditContext::None}, {"set Objdow layer", EditContext::ObjectLayer},
    {"set Objdow name", EditContext::None},
}};

}  // namespace

// Leaves undo empty on purpose: the panel constructor takes an empty undo as the sign that it runs
// in the editor, and then looks up the store, drawing window, chooser and prompt at each use.
PanelServices editor_document() {
    PanelServices s;
    s.doc = editor_objects().documents()->A.get();
    return s;
}

// An empty redraw is allowed; the flag is still flipped.
void toggle_selection(AppData& doc, const std::function<void()>& redraw) {
    doc.show_selection = !doc.show_selection;
    if (redraw) redraw();
}

// services_.doc must not be null, because doc_ is bound to it for the panel's whole life. The
// initialisers rely on services_ being declared before in_editor_ and doc_, since both read the
// moved-in copy and not the parameter.
template <class Record>
ElementInfoPanel<Record>::ElementInfoPanel(wxWindow* parent, PanelServices services)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_RAISED | wxTAB_TRAVERSAL, "panel"),
      services_(std::move(services)),
      in_editor_(!services_.undo),
      doc_(*services_.doc) {
    // The font is set before the derived panel creates its controls, as wxWidgets children take
    // over the parent's font when they are created. Without settings or a valid font the toolkit's
    // font stays.
    SetBackgroundColour(panel_grey());
    if (const EditorSettings* s = editor_settings(); s && s->tool_font.IsOk()) SetFont(s->tool_font);
}

// ---- building ----

template <class Record>
zovPanel* ElementInfoPanel<Record>::make_strip(const std::function<void(zovPanel*, wxBoxSizer*)>& add_beside) {
    // The index field joins the row before add_beside runs, so whatever the callback adds stands
    // to its right. The field gets no Enter handler here: typing in it does not change the current
    // element.
    auto* strip = new zovPanel(this, wxBORDER_NONE);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    index_ = new zovTextCtrl(strip, 40, 20, wxID_ANY, kFieldStyle);
    row->Add(index_, 0, wxALL, 5);
    add_beside(strip, row);
    strip->SetSizer(row);
    return strip;
}

template <class Record>
wxCheckBox* ElementInfoPanel<Record>::make_strip_box(zovPanel* strip, wxBoxSizer* row, const wxString& label) {
    auto* box = new wxCheckBox(strip, wxID_ANY, label);
    box->SetMinSize(wxSize(110, 20));
    row->Add(box, 1, wxALL, 5);
    return box;
}

template <class Record>
zovPanel* ElementInfoPanel<Record>::make_section(zovText*& heading) {
    // The section has no sizer yet and the heading is in none, so the caller has to lay out both.
    auto* section = new zovPanel(this, wxBORDER_SUNKEN);
    heading = new zovText(section, tr("feature"), wxALIGN_CENTRE_HORIZONTAL);
    heading->SetMinSize(wxSize(100, 20));
    return section;
}

template <class Record>
void ElementInfoPanel<Record>::add_button(wxWindow* parent, const char* label, int width,
                                          std::function<void()> handler) {
    // The button is appended to buttons_ in call order, and that order is the index
    // property_button and put_position_rows use. A button added out of turn would shift all later
    // ones.
    wxButton* b = new zovButton(parent, tr(label), width, 20, wxID_ANY);
    b->Bind(wxEVT_BUTTON, [h = std::move(handler)](wxCommandEvent&) { h(); });
    buttons_.push_back(b);
}

template <class Record>
void ElementInfoPanel<Record>::make_position_buttons(wxWindow* parent) {
    // Same order as the fields array in put_position_rows; changing one without the other would
    // set a button beside the wrong field.
    const std::pair<const char*, void (ElementInfoPanel::*)()> buttons[kPositionButtons] = {
        {"x-pos", &ElementInfoPanel::on_set_x},         {"y-pos", &ElementInfoPanel::on_set_y},
        {"width", &ElementInfoPanel::on_set_width},     {"height", &ElementInfoPanel::on_set_height},
        {"group", &ElementInfoPanel::on_set_group},     {"layer", &ElementInfoPanel::on_set_layer},
    };
    // The init-capture copies the member pointer, because a structured binding cannot be captured
    // by name before C++20 and the array is gone when the button is pressed.
    for (const auto& [label, handler] : buttons) add_button(parent, label, 40, [this, h = handler] { (this->*h)(); });
}

template <class Record>
wxTextCtrl* ElementInfoPanel<Record>::make_field(wxWindow* parent, int width, std::function<void()> on_enter) {
    wxTextCtrl* f = new zovTextCtrl(parent, width, 20, wxID_ANY, kFieldStyle);
    // An empty function is not bound, since calling it on Enter would throw
    // std::bad_function_call.
    if (on_enter) f->Bind(wxEVT_TEXT_ENTER, [h = std::move(on_enter)](wxCommandEvent&) { h(); });
    return f;
}

template <class Record>
void ElementInfoPanel<Record>::make_position_fields(wxWindow* parent) {
    // The inner lambda copies handler because the parameter ends with this call, long before Enter
    // is pressed.
    auto field = [&](void (ElementInfoPanel::*handler)()) { return make_field(parent, 60, [this, handler] { (this->*handler)(); }); };
    x_ = field(&ElementInfoPanel::on_x_entered);
    y_ = field(&ElementInfoPanel::on_y_entered);
    width_ = field(&ElementInfoPanel::on_width_entered);
    height_ = field(&ElementInfoPanel::on_height_entered);
    group_ = field(&ElementInfoPanel::on_group_entered);
    layer_ = field(&ElementInfoPanel::on_layer_entered);
}

template <class Record>
void ElementInfoPanel<Record>::put(wxGridBagSizer* grid, wxWindow* w, int row, int col, int span) {
    grid->Add(w, wxGBPosition(row, col), wxGBSpan(1, span), wxEXPAND);
}

template <class Record>
void ElementInfoPanel<Record>::put_position_rows(wxGridBagSizer* grid) {
    // Needs make_buttons and make_position_fields to have run: buttons_ is indexed without a check
    // and the fields are null until then.
    wxTextCtrl* const fields[kPositionButtons] = {x_, y_, width_, height_, group_, layer_};
    for (std::size_t i = 0; i < kPositionButtons; ++i) {
        const int row = static_cast<int>(i / 2);
        // Two pairs share a row of six columns, a button taking one and its field two. For i = 3,
        // the height, the row is 1, the button sits in column 3 and the field spans columns 4 and
        // 5.
        const int col = i % 2 == 0 ? 0 : 3;
        put(grid, buttons_[i], row, col, 1);
        put(grid, fields[i], row, col + 1, 2);
    }
}

template <class Record>
void ElementInfoPanel<Record>::stretch_grid(wxGridBagSizer* grid, int row_count) {
    // Meant for one call per grid, as wxWidgets objects to a row or column marked growable twice.
    for (int c = 0; c < 6; ++c) grid->AddGrowableCol(static_cast<std::size_t>(c));
    for (int r = 0; r < row_count; ++r) grid->AddGrowableRow(static_cast<std::size_t>(r));
}

template <class Record>
void ElementInfoPanel<Record>::enable_buttons(bool enable) {
    for (wxButton* b : buttons_) b->Enable(enable);
}

// ---- services ----

template <class Record>
std::int32_t ElementInfoPanel<Record>::current() const {
    // The count is clamped first so that a damaged count cannot let an index past the table
    // through. With 3 elements, a current index of 5 or -1 gives 0, and 3 gives 3.
    const std::int32_t count = std::clamp(Traits::count(doc_), 0, Traits::limit);
    const std::int32_t i = Traits::current(doc_);
    return i >= 1 && i <= count ? i : 0;
}

template <class Record>
const Record& ElementInfoPanel<Record>::shown() const {
    // Slot 0 is a real row of the table but no element, so this reference is valid even for an
    // empty list. Writers must test current() for 0 themselves.
    return Traits::rows(doc_)[static_cast<std::size_t>(current())];
}

template <class Record>
void ElementInfoPanel<Record>::redraw() const {
    // A redraw given in the services wins over the editor's drawing window. With neither, as
    // before that window exists, nothing happens.
    if (services_.redraw) {
        services_.redraw();
    } else if (in_editor_) {
        if (EditDrawWin* d = editor_objects().edit_drawing()) d->redraw_all();
    }
}

template <class Record>
UndoStore* ElementInfoPanel<Record>::undo_store() const {
    // A store passed in the services wins. The result is null in the editor while it has no store,
    // and callers treat that as "no edit possible".
    if (services_.undo) return services_.undo;
    return in_editor_ ? editor_objects().undo() : nullptr;
}

template <class Record>
FileChooser* ElementInfoPanel<Record>::chooser() const {
    // A null result is valid and stands for the toolkit's own file dialog.
    if (services_.chooser) return services_.chooser;
    return in_editor_ ? editor_objects().chooser : nullptr;
}

template <class Record>
void ElementInfoPanel<Record>::page_refresh() {
    // The page is looked up here, not when the panel is built: it is still under construction then.
    if (refresh_page_)
        refresh_page_();
    else if (auto* page = dynamic_cast<typename PageOf<Record>::type*>(GetParent()))
        page->refresh_page();
    else
        refresh();
}

template <class Record>
void ElementInfoPanel<Record>::record_undo() {
    // The image goes into its slot before the push, because push_undo is given only the kind and
    // the index and not the record itself.
    Traits::undo_slot(doc_) = before;
    if (UndoStore* u = undo_store()) u->push_undo(Traits::kind, Traits::current(doc_), 0);
}

// ---- typed fields ----

template <class Record>
void ElementInfoPanel<Record>::edit_current(const std::function<void(Record&)>& write) {
    // With no current element an Enter would write slot 0, which is no element: it changes nothing.
    UndoStore* undo = undo_store();
    // Without a store the edit is dropped, and the refresh puts the stored value back over what
    // was typed.
    if (!undo) return page_refresh();
    RecordEdit<Record> edit(doc_, *undo, current(), before);
    if (edit.valid()) {
        edit.begin();
        edit.accept(write);
    }
    // Reached for an edit that is not valid too, unlike in run_dialog, which returns before begin
    // in that case.
    edit.end([this] { page_refresh(); });
}

template <class Record>
void ElementInfoPanel<Record>::typed_number(wxTextCtrl* field,
                                            const std::function<void(Record&, std::int32_t)>& write) {
    // The text is read before the edit starts, because the refresh at its end rewrites the fields.
    const std::int32_t n = read_panel_number(field->GetValue());
    edit_current([&](Record& r) { write(r, n); });
}

template <class Record>
void ElementInfoPanel<Record>::typed_column_number(wxTextCtrl* field, const wxString& what, FileColumn column,
                                                   std::int32_t Record::*member,
                                                   const std::function<std::int32_t(std::int32_t)>& adjust) {
    ColumnHold hold;
    // Adjusting comes before holding: snapping can move a number, so the column limit has the last
    // word on what is stored. The lambda fills hold by reference while typed_number is still
    // running.
    typed_number(field, [&](Record& r, std::int32_t n) { r.*member = hold_to_column(adjust(n), column, what, hold); });
    // Shown after typed_number has returned, so the edit is closed and the page already refreshed
    // when the modal box opens.
    if (UserPrompt* p = prompt(); p && hold.held()) p->show_message(hold.reason, kColumnHoldCaption, MessageIcon::None);
}

template <class Record>
UserPrompt* ElementInfoPanel<Record>::prompt() const {
    // Null is a normal result; the value is then held without a message.
    if (services_.prompt) return services_.prompt;
    return in_editor_ ? editor_objects().prompt() : nullptr;
}

template <class Record>
void ElementInfoPanel<Record>::typed_text(wxTextCtrl* field, std::optional<unsigned long> max_length,
                                          const std::function<void(Record&, const wxString&)>& write) {
    // The limit is applied to the control before its value is read, so the text that reaches write
    // already obeys it.
    if (max_length) hold_text_length(*field, *max_length);
    const wxString text = field->GetValue();
    edit_current([&](Record& r) { write(r, text); });
}

template <class Record>
void ElementInfoPanel<Record>::on_x_entered() {
    // x, y, width and height each use their own snap function of the document, as positions and
    // sizes need not round alike.
    typed_column_number(x_, "x", FileColumn::Dec6, &Record::x, [this](std::int32_t n) { return doc_.snap_x(n); });
}
template <class Record>
void ElementInfoPanel<Record>::on_y_entered() {
    typed_column_number(y_, "y", FileColumn::Dec6, &Record::y, [this](std::int32_t n) { return doc_.snap_y(n); });
}
template <class Record>
void ElementInfoPanel<Record>::on_width_entered() {
    typed_column_number(width_, "width", FileColumn::Dec6, &Record::width,
                        [this](std::int32_t n) { return doc_.snap_width(n); });
}
template <class Record>
void ElementInfoPanel<Record>::on_height_entered() {
    typed_column_number(height_, "height", FileColumn::Dec6, &Record::height,
                        [this](std::int32_t n) { return doc_.snap_height(n); });
}
template <class Record>
void ElementInfoPanel<Record>::on_group_entered() {
    // Groups and layers are not lengths on the raster, so the adjustment returns the number
    // unchanged and only the column limit applies.
    typed_column_number(group_, "group", FileColumn::Dec4, &Record::group, [](std::int32_t n) { return n; });
}
template <class Record>
void ElementInfoPanel<Record>::on_layer_entered() {
    typed_column_number(layer_, "layer", FileColumn::Dec4, &Record::layer, [](std::int32_t n) { return n; });
}
template <class Record>
void ElementInfoPanel<Record>::on_name_entered() {
    // The length limit acts on the control, and store_name then converts the text into the
    // record's field. on_set_name ends in the same store_name call.
    typed_text(name_, kNameMaxChars, [](Record& r, const wxString& t) { store_name(r.name, t); });
}

// ---- dialogs ----

template <class Record>
void ElementInfoPanel<Record>::run_dialog(EditContext context, std::optional<EditAxis> axis,
                                          const std::function<void()>& set, const std::function<bool()>& show_modal,
                                          const std::function<void(Record&)>& write, AltLookSteps look) {
    // The caller has already constructed the dialog, but without a store or a current element it
    // is never shown, and neither the record nor the alternate look is touched.
    UndoStore* undo = undo_store();
    if (!undo) return;
    RecordEdit<Record> edit(doc_, *undo, current(), before);
    if (!edit.valid()) return;
    edit.begin();
    // The look being edited is drawn while the dialog is open, and the "show alt" box follows.
    if (look.while_open) {
        doc_.show_alternate = *look.while_open;
        page_refresh();
    }
    // The axis before the set operation, so that its first rounding is this dialog's; the context
    // after it, so that filling the dialog writes nothing.
    if (axis) edit.set_axis(*axis);
    set();
    // show_modal returns true for OK only. write runs after the dialog has closed but while it
    // still exists in the opener, so it can read the final value from it.
    if (edit.show(context, axis, show_modal))
        edit.accept(write);
    else
        edit.cancel();
    edit.end([&] {
        // Runs after OK and Cancel alike, and before the refresh, so that the page is drawn with
        // the look given back.
        if (look.after) doc_.show_alternate = *look.after;
        page_refresh();
    });
}

template <class Record>
std::int32_t ElementInfoPanel<Record>::previous_of(std::int32_t Record::*field) const {
    // With element 1 current, or none, the index is 0 and slot 0 is read; with element 4 it is row
    // 3.
    return Traits::rows(doc_)[static_cast<std::size_t>(std::max(current() - 1, 0))].*field;
}

template <class Record>
std::int32_t ElementInfoPanel<Record>::next_of(std::int32_t Record::*field) const {
    // The dialogs do not use the next value of the last element.
    const std::int32_t i = current();
    const std::int32_t count = std::clamp(Traits::count(doc_), 0, Traits::limit);
    // With 3 elements, current 2 reads row 3 and current 3 gives 0. The bound keeps the read
    // inside the counted rows when the list is full.
    return i < count ? Traits::rows(doc_)[static_cast<std::size_t>(i + 1)].*field : 0;
}

template <class Record>
void ElementInfoPanel<Record>::open_position(const PanelOpener& opener, EditAxis axis) {
    const bool x = axis == EditAxis::X;
    // Member pointers let one body serve both axes: for Y, value is &Record::y and size is
    // &Record::height, so the neighbours' y and height are fetched by the same calls.
    std::int32_t Record::*const value = x ? &Record::x : &Record::y;
    std::int32_t Record::*const size = x ? &Record::width : &Record::height;
    zovPositioEntryDialog dialog(GetParent(), tr(opener.title), x ? 0 : 1, &doc_);
    // Both lambdas refer to the local dialog, which works because open returns only after the
    // modal loop and the write are over. The values are filled in by the first lambda, not here,
    // so that they come after the edit has begun and its axis is set.
    open(dialog, opener.context, axis, [&] {
        const Record& r = shown();
        dialog.set_values(r.*value, previous_of(value), next_of(value), r.*size, previous_of(size), next_of(size),
                          doc_.raster_size, current(), Traits::count(doc_));
    }, [&](Record& r) { r.*value = dialog.get_value(); });
}

template <class Record>
void ElementInfoPanel<Record>::open_size(const PanelOpener& opener, EditAxis axis) {
    // Any axis other than Width is taken as height, so callers must pass only Width or Height.
    std::int32_t Record::*const size = axis == EditAxis::Width ? &Record::width : &Record::height;
    zovSizeEntryDialog dialog(GetParent(), tr(opener.title), &doc_);
    open(dialog, opener.context, axis, [&] {
        dialog.set_values(shown().*size, previous_of(size), next_of(size), doc_.raster_size, current(),
                          Traits::count(doc_));
    }, [&](Record& r) { r.*size = dialog.get_value(); });
}

template <class Record>
void ElementInfoPanel<Record>::open_number(const PanelOpener& opener, std::int32_t Record::*field) {
    // No axis is passed, so run_dialog skips set_axis and no value is snapped for a group or
    // layer.
    zovgroupEntryDialog dialog(GetParent(), tr(opener.title));
    open(dialog, opener.context, std::nullopt, [&] {
        dialog.set_values(shown().*field, previous_of(field), next_of(field), current(), Traits::count(doc_));
    }, [&](Record& r) { r.*field = dialog.get_value(); });
}

template <class Record>
void ElementInfoPanel<Record>::on_set_x() { open_position(kOpeners<Record>[kX], EditAxis::X); }
template <class Record>
void ElementInfoPanel<Record>::on_set_y() { open_position(kOpeners<Record>[kY], EditAxis::Y); }
template <class Record>
void ElementInfoPanel<Record>::on_set_width() { open_size(kOpeners<Record>[kWidth], EditAxis::Width); }
template <class Record>
void ElementInfoPanel<Record>::on_set_height() { open_size(kOpeners<Record>[kHeight], EditAxis::Height); }
template <class Record>
void ElementInfoPanel<Record>::on_set_group() { open_number(kOpeners<Record>[kGroup], &Record::group); }
template <class Record>
void ElementInfoPanel<Record>::on_set_layer() { open_number(kOpeners<Record>[kLayer], &Record::layer); }
template <class Record>
void ElementInfoPanel<Record>::on_set_name() {
    const PanelOpener& opener = kOpeners<Record>[kName];
    zovTextEntryDialog dialog(GetParent(), tr(opener.title));
    // The name is read from the shown record when the edit has begun, and written back only after
    // OK.
    open(dialog, opener.context, std::nullopt, [&] { dialog.set_text(field_to_wx(shown().name)); },
         [&](Record& r) { store_name(r.name, dialog.get_text()); });
}

// ---- colour pickers ----

template <class Record>
void ElementInfoPanel<Record>::pick_colour(const wxString& title, std::uint32_t Record::*field,
                                           const std::function<void(const wxColour&)>& live, AltLookSteps look,
                                           bool tool_font) {
    // Same order as run_dialog, written out here because the picker has no edit context or axis
    // and sends live colours while it is open.
    UndoStore* undo = undo_store();
    if (!undo) return;
    RecordEdit<Record> edit(doc_, *undo, current(), before);
    if (!edit.valid()) return;
    edit.begin();
    if (look.while_open) {
        doc_.show_alternate = *look.while_open;
        page_refresh();
    }
    EditorSettings* settings = editor_settings();
    // Starting from the stored data keeps the user's custom colours from one picker to the next;
    // only the selected colour is replaced by the record's own.
    wxColourData data = settings ? settings->colour_data : wxColourData();
    data.SetColour(colour_from_word(edit.record()->*field));
    zovColourDialog dialog(this, data, title, tool_font);
    // Capturing live by reference is enough, since the dialog is destroyed before this function
    // returns.
    dialog.Bind(wxEVT_COLOUR_CHANGED, [&live](wxColourDialogEvent& e) { live(e.GetColour()); });
    if (dialog.ShowModal() == wxID_OK) {
        // Kept only on OK, so a cancelled picker leaves the remembered colour data as it was.
        if (settings) settings->colour_data = dialog.GetColourData();
        const std::uint32_t word = colour_word(dialog.GetColourData().GetColour());
        edit.accept([&](Record& r) { r.*field = word; });
    } else {
        // The live handler may already have written colours into the record, so leaving by Cancel
        // still has to go through the edit and cannot simply return.
        edit.cancel();
    }
    edit.end([&] {
        if (look.after) doc_.show_alternate = *look.after;
        page_refresh();
    });
}

template <class Record>
void ElementInfoPanel<Record>::colour_changed(std::uint32_t Record::*field, const wxColour& colour) {
    const std::int32_t i = current();
    // Without this test the live colour would land in slot 0.
    if (i == 0) return;
    // Written straight to the row with no undo step; the surrounding pick_colour holds the
    // before-image and decides on accept or cancel.
    Traits::rows(doc_)[static_cast<std::size_t>(i)].*field = colour_word(colour);
    page_refresh();
}

// The header declares these instantiations extern, so they must exist here for the derived panels
// to link. A further record kind needs its line here, its extern line, a PageOf and a kOpeners
// specialisation.
template class ElementInfoPanel<WindowRecord>;
template class ElementInfoPanel<KeyRecord>;
template class ElementInfoPanel<ObjectRecord>;

}  // namespace zov
