#include "pages/KeyInfoPanel.h"

#include <algorithm>

#include <wx/colordlg.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "dialogs/KeyTextDialogs.h"
#include "dialogs/KeyZoomDialog.h"
#include "dialogs/ModeEntryDialogs.h"
#include "dialogs/NumberEntryDialogs.h"
#include "dialogs/SingleValueDialogs.h"
#include "dialogs/zovColourDialog.h"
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

wxString tr(const char* text) { return wxGetTranslation(text); }

std::int32_t key_count(const AppData& doc) { return std::clamp(doc.key_count, 0, kMaxKeys); }

// The same field of the keys before and after the current one; slot 0 stands before key 1, and no
// key stands after the last.
struct Neighbours {
    const KeyRecord& previous;
    const KeyRecord* next;
};

Neighbours neighbours(const AppData& doc, std::int32_t index) {
    const KeyRecord* next = index < key_count(doc) ? &doc.keys[static_cast<std::size_t>(index + 1)] : nullptr;
    return {doc.keys[static_cast<std::size_t>(std::max(index - 1, 0))], next};
}

std::int32_t next_or_0(const Neighbours& n, std::int32_t KeyRecord::*field) { return n.next ? n.next->*field : 0; }

}  // namespace

KeyInfoPanel::KeyInfoPanel(wxWindow* parent) : KeyInfoPanel(parent, editor_document()) {}

KeyInfoPanel::KeyInfoPanel(wxWindow* parent, PanelServices services)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_RAISED | wxTAB_TRAVERSAL, "panel"),
      services_(std::move(services)),
      in_editor_(!services_.undo),
      doc_(*services_.doc) {
    SetBackgroundColour(panel_grey());
    if (const EditorSettings* s = editor_settings(); s && s->tool_font.IsOk()) SetFont(s->tool_font);

    constexpr long kField = wxTE_PROCESS_ENTER | wxTE_CENTRE;
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    // The strip: index field and the two boxes sharing the rest of the width.
    auto* strip = new zovPanel(this, wxBORDER_NONE);
    auto* strip_sizer = new wxBoxSizer(wxHORIZONTAL);
    index_ = new zovTextCtrl(strip, 40, 20, wxID_ANY, kField);
    show_alt_ = new wxCheckBox(strip, wxID_ANY, tr("show alt"));
    show_alt_->SetMinSize(wxSize(110, 20));
    fix_selection_ = new wxCheckBox(strip, wxID_ANY, tr("fix selection"));
    fix_selection_->SetMinSize(wxSize(110, 20));
    strip_sizer->Add(index_, 0, wxALL, 5);
    strip_sizer->Add(show_alt_, 1, wxALL, 5);
    strip_sizer->Add(fix_selection_, 1, wxALL, 5);
    strip->SetSizer(strip_sizer);

    // The section: heading, grid, filler.
    auto* section = new zovPanel(this, wxBORDER_SUNKEN);
    auto* section_sizer = new wxBoxSizer(wxVERTICAL);
    auto* heading = new zovText(section, tr("feature"), wxALIGN_CENTRE_HORIZONTAL);
    heading->SetMinSize(wxSize(100, 20));
    auto* grid = new wxGridBagSizer(4, 5);

    struct ButtonDef {
        Property p;
        const char* label;
        int width;
        void (KeyInfoPanel::*handler)();
    };
    const ButtonDef defs[kPropertyCount] = {
        {Property::X, "x-pos", 40, &KeyInfoPanel::on_set_x},
        {Property::Y, "y-pos", 40, &KeyInfoPanel::on_set_y},
        {Property::Width, "width", 40, &KeyInfoPanel::on_set_width},
        {Property::Height, "height", 40, &KeyInfoPanel::on_set_height},
        {Property::Group, "group", 40, &KeyInfoPanel::on_set_group},
        {Property::Layer, "layer", 40, &KeyInfoPanel::on_set_layer},
        {Property::FieldColour, "field color", 105, &KeyInfoPanel::on_select_field_colour},
        {Property::AltFieldColour, "alt field color", 105, &KeyInfoPanel::on_select_alt_field_colour},
        {Property::TextColour, "text color", 105, &KeyInfoPanel::on_select_text_colour},
        {Property::AltTextColour, "alt text color", 105, &KeyInfoPanel::on_select_alt_text_colour},
        {Property::Mode, "mode", 105, &KeyInfoPanel::on_set_mode},
        {Property::AltMode, "alt mode", 105, &KeyInfoPanel::on_set_alt_mode},
        {Property::TextZoom, "text zoom", 40, &KeyInfoPanel::on_set_text_zoom},
        {Property::CopyToAlt, "copy to alt", 105, &KeyInfoPanel::on_copy_to_alt},
        {Property::Text, "text", 40, &KeyInfoPanel::on_set_text_mode},
        {Property::AltText, "alt text", 40, &KeyInfoPanel::on_set_alt_text_mode},
        {Property::Name, "name", 40, &KeyInfoPanel::on_set_name},
    };
    for (const ButtonDef& d : defs) {
        wxButton* b = new zovButton(section, tr(d.label), d.width, 20, wxID_ANY);
        buttons_[static_cast<std::size_t>(d.p)] = b;
        b->Bind(wxEVT_BUTTON, [this, h = d.handler](wxCommandEvent&) { (this->*h)(); });
    }
    auto field = [&](int width, void (KeyInfoPanel::*handler)()) {
        wxTextCtrl* f = new zovTextCtrl(section, width, 20, wxID_ANY, kField);
        f->Bind(wxEVT_TEXT_ENTER, [this, handler](wxCommandEvent&) { (this->*handler)(); });
        return f;
    };
    x_ = field(60, &KeyInfoPanel::on_x_entered);
    y_ = field(60, &KeyInfoPanel::on_y_entered);
    width_ = field(60, &KeyInfoPanel::on_width_entered);
    height_ = field(60, &KeyInfoPanel::on_height_entered);
    group_ = field(60, &KeyInfoPanel::on_group_entered);
    layer_ = field(60, &KeyInfoPanel::on_layer_entered);
    text_zoom_ = field(60, &KeyInfoPanel::on_text_zoom_entered);
    text_ = field(170, &KeyInfoPanel::on_text_entered);
    alt_text_ = field(170, &KeyInfoPanel::on_alt_text_entered);
    name_ = field(170, &KeyInfoPanel::on_name_entered);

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
    put(button(Property::AltFieldColour), 3, 3, 3);
    put(button(Property::TextColour), 4, 0, 3);
    put(button(Property::AltTextColour), 4, 3, 3);
    put(button(Property::Mode), 5, 0, 3);
    put(button(Property::AltMode), 5, 3, 3);
    put(button(Property::TextZoom), 6, 0, 1);
    put(text_zoom_, 6, 1, 2);
    put(button(Property::CopyToAlt), 6, 3, 3);
    put(button(Property::Text), 7, 0, 1);
    put(text_, 7, 1, 5);
    put(button(Property::AltText), 8, 0, 1);
    put(alt_text_, 8, 1, 5);
    put(button(Property::Name), 9, 0, 1);
    put(name_, 9, 1, 5);
    for (int c = 0; c < 6; ++c) grid->AddGrowableCol(static_cast<std::size_t>(c));
    for (int r = 0; r < 10; ++r) grid->AddGrowableRow(static_cast<std::size_t>(r));

    auto* filler = new zovPanel(section, wxBORDER_NONE);
    section_sizer->Add(heading, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP | wxBOTTOM | wxLEFT, 4);
    section_sizer->Add(grid, 8, wxEXPAND | wxALL, 5);
    section_sizer->Add(filler, 3, wxEXPAND | wxALL, 5);
    section->SetSizer(section_sizer);

    sizer->Add(strip, 1, wxEXPAND);
    sizer->AddSpacer(5);
    sizer->Add(section, 12, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 5);
    SetSizer(sizer);

    index_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { on_index_entered(); });
    show_alt_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { on_check_box(); });
    fix_selection_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { on_check_box(); });

    doc_.show_alternate = false;
    doc_.fix_selection = false;
    refresh();
}

std::int32_t KeyInfoPanel::current() const {
    return doc_.current_key >= 1 && doc_.current_key <= key_count(doc_) ? doc_.current_key : 0;
}

const KeyRecord& KeyInfoPanel::shown() const { return doc_.keys[static_cast<std::size_t>(current())]; }

void KeyInfoPanel::redraw() const {
    if (services_.redraw) {
        services_.redraw();
    } else if (in_editor_) {
        if (EditDrawWin* d = editor_objects().edit_drawing()) d->redraw_all();
    }
}

UndoStore* KeyInfoPanel::undo_store() const {
    if (services_.undo) return services_.undo;
    return in_editor_ ? editor_objects().undo() : nullptr;
}

FileChooser* KeyInfoPanel::chooser() const {
    if (services_.chooser) return services_.chooser;
    return in_editor_ ? editor_objects().chooser : nullptr;
}

void KeyInfoPanel::page_refresh() {
    // The page is looked up here, not when the panel is built: it is still under construction then.
    if (refresh_page_)
        refresh_page_();
    else if (auto* page = dynamic_cast<KeyMenue*>(GetParent()))
        page->refresh_page();
    else
        refresh();
}

void KeyInfoPanel::refresh() {
    const KeyRecord& k = shown();
    index_->ChangeValue(wxString::Format("%d", doc_.current_key));
    x_->ChangeValue(wxString::Format("%d", k.x));
    y_->ChangeValue(wxString::Format("%d", k.y));
    width_->ChangeValue(wxString::Format("%d", k.width));
    height_->ChangeValue(wxString::Format("%d", k.height));
    group_->ChangeValue(wxString::Format("%d", k.group));
    layer_->ChangeValue(wxString::Format("%d", k.layer));
    text_zoom_->ChangeValue(wxString::Format("%d", text_zoom_value(k.text_zoom)));
    name_->ChangeValue(field_to_wx(k.name));
    text_->ChangeValue(field_to_wx(k.text));
    alt_text_->ChangeValue(field_to_wx(k.alternate_text));
    show_alt_->SetValue(doc_.show_alternate);
    fix_selection_->SetValue(doc_.fix_selection);

    const bool any = current() != 0;
    for (wxButton* b : buttons_) b->Enable(any);

    redraw();
}

void KeyInfoPanel::record_key_undo() {
    doc_.key_before = before;
    if (UndoStore* u = undo_store()) u->push_undo(EditorPage::Key, doc_.current_key, 0);
}

// ---- index and boxes ----

void KeyInfoPanel::on_index_entered() {
    // Held to 0..count, so that the refresh never reads past the table.
    doc_.current_key = typed_key_index(read_panel_number(index_->GetValue()), key_count(doc_));
    doc_.pending_change = PendingChange::None;
    page_refresh();
}

void KeyInfoPanel::on_check_box() {
    doc_.fix_selection = fix_selection_->GetValue();
    doc_.show_alternate = show_alt_->GetValue();
    page_refresh();
}

// ---- typed fields ----

void KeyInfoPanel::edit_key(const std::function<void(KeyRecord&)>& write) {
    // With no current key an Enter would write slot 0, which is no key: it changes nothing.
    UndoStore* undo = undo_store();
    if (!undo) return page_refresh();
    KeyEdit edit(doc_, *undo, current(), before);
    if (edit.valid()) {
        edit.begin();
        edit.accept(write);
    }
    edit.end([this] { page_refresh(); });
}

void KeyInfoPanel::typed_number(wxTextCtrl* field, const std::function<void(KeyRecord&, std::int32_t)>& write) {
    const std::int32_t n = read_panel_number(field->GetValue());
    edit_key([&](KeyRecord& k) { write(k, n); });
}

void KeyInfoPanel::typed_text(wxTextCtrl* field, unsigned long max_length,
                              const std::function<void(KeyRecord&, const wxString&)>& write) {
    field->SetMaxLength(max_length);
    const wxString text = field->GetValue();
    edit_key([&](KeyRecord& k) { write(k, text); });
}

void KeyInfoPanel::on_x_entered() {
    typed_number(x_, [this](KeyRecord& k, std::int32_t n) { k.x = doc_.snap_x(n); });
}
void KeyInfoPanel::on_y_entered() {
    typed_number(y_, [this](KeyRecord& k, std::int32_t n) { k.y = doc_.snap_y(n); });
}
void KeyInfoPanel::on_width_entered() {
    typed_number(width_, [this](KeyRecord& k, std::int32_t n) { k.width = doc_.snap_width(n); });
}
void KeyInfoPanel::on_height_entered() {
    typed_number(height_, [this](KeyRecord& k, std::int32_t n) { k.height = doc_.snap_height(n); });
}
void KeyInfoPanel::on_group_entered() {
    typed_number(group_, [](KeyRecord& k, std::int32_t n) { k.group = n; });
}
void KeyInfoPanel::on_layer_entered() {
    typed_number(layer_, [](KeyRecord& k, std::int32_t n) { k.layer = n; });
}
void KeyInfoPanel::on_text_zoom_entered() {
    // Bits 0-8 only, the number held to them: the style bits keep their values.
    typed_number(text_zoom_, [](KeyRecord& k, std::int32_t n) { k.text_zoom = typed_text_zoom(k.text_zoom, n); });
}

void KeyInfoPanel::on_name_entered() {
    typed_text(name_, kNameFieldSize - 1, [](KeyRecord& k, const wxString& t) { store_name(k.name, t); });
}
void KeyInfoPanel::on_text_entered() {
    typed_text(text_, kTextFieldSize - 1, [](KeyRecord& k, const wxString& t) { store_text(k.text, t); });
}
void KeyInfoPanel::on_alt_text_entered() {
    typed_text(alt_text_, kTextFieldSize - 1,
               [](KeyRecord& k, const wxString& t) { store_text(k.alternate_text, t); });
}

// ---- dialogs ----

template <class Dialog>
void KeyInfoPanel::open(Dialog& dialog, EditContext context, std::optional<EditAxis> axis, AltLookOpener look,
                        const std::function<void()>& set, const std::function<void(KeyRecord&)>& write) {
    UndoStore* undo = undo_store();
    if (!undo) return;
    KeyEdit edit(doc_, *undo, current(), before);
    if (!edit.valid()) return;
    edit.begin();
    // The look being edited is drawn while the dialog is open, and the "show alt" box follows.
    const AltLookSteps look_steps = alt_look_steps(look, doc_.show_alternate);
    if (look_steps.while_open) {
        doc_.show_alternate = *look_steps.while_open;
        page_refresh();
    }
    // The axis before the set operation, so that its first rounding is this dialog's; the context
    // after it, so that filling the dialog writes nothing.
    if (axis) edit.set_axis(*axis);
    set();
    if (edit.show(context, axis, [&] { return dialog.ShowModal() == wxID_OK; }))
        edit.accept(write);
    else
        edit.cancel();
    edit.end([&] {
        if (look_steps.after) doc_.show_alternate = *look_steps.after;
        page_refresh();
    });
}

void KeyInfoPanel::on_set_x() {
    zovPositioEntryDialog dialog(GetParent(), tr("set keypick X start"), 0, &doc_);
    const std::int32_t i = current();
    open(dialog, EditContext::KeyX, EditAxis::X, AltLookOpener::Other, [&] {
        const KeyRecord& k = shown();
        const Neighbours n = neighbours(doc_, i);
        dialog.set_values(k.x, n.previous.x, next_or_0(n, &KeyRecord::x), k.width, n.previous.width,
                          next_or_0(n, &KeyRecord::width), doc_.raster_size, i, doc_.key_count);
    }, [&](KeyRecord& k) { k.x = dialog.get_value(); });
}

void KeyInfoPanel::on_set_y() {
    zovPositioEntryDialog dialog(GetParent(), tr("set keypick Y start"), 1, &doc_);
    const std::int32_t i = current();
    open(dialog, EditContext::KeyY, EditAxis::Y, AltLookOpener::Other, [&] {
        const KeyRecord& k = shown();
        const Neighbours n = neighbours(doc_, i);
        dialog.set_values(k.y, n.previous.y, next_or_0(n, &KeyRecord::y), k.height, n.previous.height,
                          next_or_0(n, &KeyRecord::height), doc_.raster_size, i, doc_.key_count);
    }, [&](KeyRecord& k) { k.y = dialog.get_value(); });
}

void KeyInfoPanel::on_set_width() {
    zovSizeEntryDialog dialog(GetParent(), tr("set keypick width"), &doc_);
    const std::int32_t i = current();
    open(dialog, EditContext::KeyWidth, EditAxis::Width, AltLookOpener::Other, [&] {
        const Neighbours n = neighbours(doc_, i);
        dialog.set_values(shown().width, n.previous.width, next_or_0(n, &KeyRecord::width), doc_.raster_size, i,
                          doc_.key_count);
    }, [&](KeyRecord& k) { k.width = dialog.get_value(); });
}

void KeyInfoPanel::on_set_height() {
    zovSizeEntryDialog dialog(GetParent(), tr("set keypick height"), &doc_);
    const std::int32_t i = current();
    open(dialog, EditContext::KeyHeight, EditAxis::Height, AltLookOpener::Other, [&] {
        const Neighbours n = neighbours(doc_, i);
        dialog.set_values(shown().height, n.previous.height, next_or_0(n, &KeyRecord::height), doc_.raster_size,
                          i, doc_.key_count);
    }, [&](KeyRecord& k) { k.height = dialog.get_value(); });
}

void KeyInfoPanel::on_set_group() {
    zovgroupEntryDialog dialog(GetParent(), tr("set keypick group"));
    const std::int32_t i = current();
    open(dialog, EditContext::None, std::nullopt, AltLookOpener::Other, [&] {
        const Neighbours n = neighbours(doc_, i);
        dialog.set_values(shown().group, n.previous.group, next_or_0(n, &KeyRecord::group), i, doc_.key_count);
    }, [&](KeyRecord& k) { k.group = dialog.get_value(); });
}

void KeyInfoPanel::on_set_layer() {
    zovgroupEntryDialog dialog(GetParent(), tr("set keypick layer"));
    const std::int32_t i = current();
    open(dialog, EditContext::KeyLayer, std::nullopt, AltLookOpener::Other, [&] {
        const Neighbours n = neighbours(doc_, i);
        dialog.set_values(shown().layer, n.previous.layer, next_or_0(n, &KeyRecord::layer), i, doc_.key_count);
    }, [&](KeyRecord& k) { k.layer = dialog.get_value(); });
}

void KeyInfoPanel::on_set_mode() {
    zovKeyModeEntryDialog dialog(GetParent(), tr("set keypick mode"));
    open(dialog, EditContext::KeyMode, std::nullopt, AltLookOpener::Mode, [&] { dialog.set_mode(shown().mode); },
         [&](KeyRecord& k) { k.mode = dialog.get_mode(); });
}

void KeyInfoPanel::on_set_alt_mode() {
    zovKeyModeEntryDialog dialog(GetParent(), tr("set alt keypick mode"));
    open(dialog, EditContext::KeyAlternateMode, std::nullopt, AltLookOpener::AltMode,
         [&] { dialog.set_mode(shown().alternate_mode); },
         [&](KeyRecord& k) { k.alternate_mode = dialog.get_mode(); });
}

void KeyInfoPanel::on_set_text_zoom() {
    zovKeyZoomDialog dialog(GetParent(), tr("set keypick text zoom"));
    open(dialog, EditContext::KeyTextZoom, std::nullopt, AltLookOpener::Other,
         [&] { dialog.set_zoom(shown().text_zoom); }, [&](KeyRecord& k) { k.text_zoom = dialog.get_zoom(); });
}

void KeyInfoPanel::on_set_text_mode() {
    zovKeyTextDialog dialog(GetParent(), tr("set keypick text mode"));
    dialog.set_chooser(chooser());
    open(dialog, EditContext::KeyTextAndMode, std::nullopt, AltLookOpener::Other,
         [&] { dialog.set_text_mode(field_to_wx(shown().text), shown().mode); },
         [&](KeyRecord& k) {
             store_text(k.text, dialog.get_text());
             k.mode = dialog.get_mode();
         });
}

void KeyInfoPanel::on_set_alt_text_mode() {
    zovKeyTextDialog dialog(GetParent(), tr("set keypick alt text mode"));
    dialog.set_chooser(chooser());
    open(dialog, EditContext::KeyAlternateTextAndMode, std::nullopt, AltLookOpener::AltText,
         [&] { dialog.set_text_mode(field_to_wx(shown().alternate_text), shown().alternate_mode); },
         [&](KeyRecord& k) {
             store_text(k.alternate_text, dialog.get_text());
             k.alternate_mode = dialog.get_mode();
         });
}

void KeyInfoPanel::on_set_name() {
    zovTextEntryDialog dialog(GetParent(), tr("set keypick name"));
    open(dialog, EditContext::None, std::nullopt, AltLookOpener::Other,
         [&] { dialog.set_text(field_to_wx(shown().name)); },
         [&](KeyRecord& k) { store_name(k.name, dialog.get_text()); });
}

// ---- colour pickers ----

void KeyInfoPanel::pick_colour(const wxString& title, std::uint32_t KeyRecord::*field, AltLookOpener look,
                               void (KeyInfoPanel::*live)(const wxColour&)) {
    UndoStore* undo = undo_store();
    if (!undo) return;
    KeyEdit edit(doc_, *undo, current(), before);
    if (!edit.valid()) return;
    edit.begin();
    const AltLookSteps look_steps = alt_look_steps(look, doc_.show_alternate);
    if (look_steps.while_open) {
        doc_.show_alternate = *look_steps.while_open;
        page_refresh();
    }
    EditorSettings* settings = editor_settings();
    wxColourData data = settings ? settings->colour_data : wxColourData();
    data.SetColour(colour_from_word(edit.record()->*field));
    zovColourDialog dialog(this, data, title);
    dialog.Bind(wxEVT_COLOUR_CHANGED, [this, live](wxColourDialogEvent& e) { (this->*live)(e.GetColour()); });
    if (dialog.ShowModal() == wxID_OK) {
        if (settings) settings->colour_data = dialog.GetColourData();
        const std::uint32_t word = colour_word(dialog.GetColourData().GetColour());
        edit.accept([&](KeyRecord& k) { k.*field = word; });
    } else {
        edit.cancel();
    }
    edit.end([&] {
        if (look_steps.after) doc_.show_alternate = *look_steps.after;
        page_refresh();
    });
}

void KeyInfoPanel::colour_changed(std::uint32_t KeyRecord::*field, const wxColour& colour) {
    // Shown at once; recorded only when the picker ends with OK.
    const std::int32_t i = current();
    if (i == 0) return;
    doc_.keys[static_cast<std::size_t>(i)].*field = colour_word(colour);
    page_refresh();
}

void KeyInfoPanel::on_field_colour_changed(const wxColour& c) { colour_changed(&KeyRecord::field_colour, c); }
void KeyInfoPanel::on_alt_field_colour_changed(const wxColour& c) {
    colour_changed(&KeyRecord::alternate_field_colour, c);
}
void KeyInfoPanel::on_text_colour_changed(const wxColour& c) { colour_changed(&KeyRecord::text_colour, c); }
void KeyInfoPanel::on_alt_text_colour_changed(const wxColour& c) {
    colour_changed(&KeyRecord::alternate_text_colour, c);
}

void KeyInfoPanel::on_select_field_colour() {
    pick_colour(tr("select fieldcolor"), &KeyRecord::field_colour, AltLookOpener::Other,
                &KeyInfoPanel::on_field_colour_changed);
}
void KeyInfoPanel::on_select_alt_field_colour() {
    pick_colour(tr("select alt fieldcolor"), &KeyRecord::alternate_field_colour, AltLookOpener::AltFieldColour,
                &KeyInfoPanel::on_alt_field_colour_changed);
}
void KeyInfoPanel::on_select_text_colour() {
    pick_colour(tr("select textcolor"), &KeyRecord::text_colour, AltLookOpener::Other,
                &KeyInfoPanel::on_text_colour_changed);
}
void KeyInfoPanel::on_select_alt_text_colour() {
    pick_colour(tr("select alt textcolor"), &KeyRecord::alternate_text_colour, AltLookOpener::AltTextColour,
                &KeyInfoPanel::on_alt_text_colour_changed);
}

// ---- copy to alt ----

void KeyInfoPanel::on_copy_to_alt() {
    // One step: one undo gives all four alternate fields back.
    edit_key([](KeyRecord& k) {
        std::copy(std::begin(k.text), std::end(k.text), std::begin(k.alternate_text));
        k.alternate_mode = k.mode;
        k.alternate_field_colour = k.field_colour;
        k.alternate_text_colour = k.text_colour;
    });
}

}  // namespace zov
