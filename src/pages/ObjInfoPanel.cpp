#include "pages/ObjInfoPanel.h"

#include <algorithm>

#include <wx/colordlg.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "dialogs/KeyZoomDialog.h"
#include "dialogs/ModeEntryDialogs.h"
#include "dialogs/NumberEntryDialogs.h"
#include "dialogs/PictureFileDialog.h"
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
#include "editor/ObjectValuesEdit.h"
#include "editor/RecordText.h"
#include "pages/ElementPages.h"
#include "pages/ObjPanelRules.h"

namespace zov {

namespace {

wxString tr(const char* text) { return wxGetTranslation(text); }

wxString from_view(std::string_view s) { return wxString::FromAscii(s.data(), s.size()); }

PanelServices editor_object_document() {
    PanelServices s;
    s.doc = editor_objects().documents()->A.get();
    return s;
}

// The same field of the objects before and after the current one; slot 0 stands before object 1, and
// no object stands after the last.
struct Neighbours {
    const ObjectRecord& previous;
    const ObjectRecord* next;
};

Neighbours neighbours(const AppData& doc, std::int32_t index) {
    const std::int32_t count = std::clamp(doc.object_count, 0, kMaxObjects);
    const ObjectRecord* next = index < count ? &doc.objects[static_cast<std::size_t>(index + 1)] : nullptr;
    return {doc.objects[static_cast<std::size_t>(std::max(index - 1, 0))], next};
}

template <class F>
std::int32_t next_or_0(const Neighbours& n, F field) {
    return n.next ? field(*n.next) : 0;
}

}  // namespace

ObjInfoPanel::ObjInfoPanel(wxWindow* parent) : ObjInfoPanel(parent, editor_object_document()) {}

ObjInfoPanel::ObjInfoPanel(wxWindow* parent, PanelServices services)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_RAISED | wxTAB_TRAVERSAL, "panel"),
      services_(std::move(services)),
      in_editor_(!services_.undo),
      doc_(*services_.doc),
      make_value_dialog_(make_obj_value_dialog) {
    SetWindowStyle(wxBORDER_RAISED);
    SetBackgroundColour(panel_grey());
    if (const EditorSettings* s = editor_settings(); s && s->tool_font.IsOk()) SetFont(s->tool_font);

    constexpr long kField = wxTE_PROCESS_ENTER | wxTE_CENTRE;
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    // The strip: index field and kind box.
    auto* strip = new zovPanel(this, wxBORDER_NONE);
    auto* strip_sizer = new wxBoxSizer(wxHORIZONTAL);
    index_ = new zovTextCtrl(strip, 40, 20, wxID_ANY, kField);
    wxArrayString kinds;
    for (std::string_view label : kObjectKindLabels) kinds.Add(from_view(label));
    kind_ = new wxComboBox(strip, wxID_ANY, kinds[0], wxDefaultPosition, wxDefaultSize, kinds, wxCB_DROPDOWN);
    kind_->SetSelection(0);
    strip_sizer->Add(index_, 0, wxALL, 5);
    strip_sizer->Add(kind_, 1, wxALL, 5);
    strip->SetSizer(strip_sizer);

    // The section: heading, grid, the row of four buttons, filler.
    auto* section = new zovPanel(this, wxBORDER_SUNKEN);
    auto* section_sizer = new wxBoxSizer(wxVERTICAL);
    auto* heading = new zovText(section, tr("feature"), wxALIGN_CENTRE_HORIZONTAL);
    heading->SetMinSize(wxSize(100, 20));
    auto* grid = new wxGridBagSizer(4, 5);

    struct ButtonDef {
        Property p;
        const char* label;
        void (ObjInfoPanel::*handler)();
    };
    const ButtonDef defs[kPropertyCount] = {
        {Property::X, "x-pos", &ObjInfoPanel::on_set_x},
        {Property::Y, "y-pos", &ObjInfoPanel::on_set_y},
        {Property::Width, "width", &ObjInfoPanel::on_set_width},
        {Property::Height, "height", &ObjInfoPanel::on_set_height},
        {Property::Group, "group", &ObjInfoPanel::on_set_group},
        {Property::Layer, "layer", &ObjInfoPanel::on_set_layer},
        {Property::Zoom, "zoom", &ObjInfoPanel::on_set_text_zoom},
        {Property::Name, "name", &ObjInfoPanel::on_set_name},
        {Property::Text, "text", &ObjInfoPanel::on_set_text_mode},
        {Property::FieldColour, "field color", &ObjInfoPanel::on_select_field_colour},
        {Property::TextColour, "text color", &ObjInfoPanel::on_select_text_colour},
        {Property::Mode, "mode", &ObjInfoPanel::on_set_mode},
        {Property::Values, "values", &ObjInfoPanel::on_set_values},
    };
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (const ButtonDef& d : defs) {
        const bool in_row = d.p >= Property::FieldColour;
        wxButton* b = new zovButton(section, tr(d.label), 40, 20, wxID_ANY);
        buttons_[static_cast<std::size_t>(d.p)] = b;
        b->Bind(wxEVT_BUTTON, [this, h = d.handler](wxCommandEvent&) { (this->*h)(); });
        if (in_row) row->Add(b, 1, wxEXPAND | wxALL, 2);
    }
    auto field = [&](int width, void (ObjInfoPanel::*handler)()) {
        wxTextCtrl* f = new zovTextCtrl(section, width, 20, wxID_ANY, kField);
        if (handler) f->Bind(wxEVT_TEXT_ENTER, [this, handler](wxCommandEvent&) { (this->*handler)(); });
        return f;
    };
    x_ = field(60, &ObjInfoPanel::on_x_entered);
    y_ = field(60, &ObjInfoPanel::on_y_entered);
    width_ = field(60, &ObjInfoPanel::on_width_entered);
    height_ = field(60, &ObjInfoPanel::on_height_entered);
    group_ = field(60, &ObjInfoPanel::on_group_entered);
    layer_ = field(60, &ObjInfoPanel::on_layer_entered);
    zoom_ = field(60, nullptr);  // shown only: the zoom button edits the word
    name_ = field(60, &ObjInfoPanel::on_name_entered);
    text_ = field(170, &ObjInfoPanel::on_text_entered);

    auto put = [&](wxWindow* w, int r, int c, int span) {
        grid->Add(w, wxGBPosition(r, c), wxGBSpan(1, span), wxEXPAND);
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
    put(button(Property::Zoom), 3, 0, 1);
    put(zoom_, 3, 1, 2);
    put(button(Property::Name), 3, 3, 1);
    put(name_, 3, 4, 2);
    put(button(Property::Text), 4, 0, 1);
    put(text_, 4, 1, 5);
    for (int c = 0; c < 6; ++c) grid->AddGrowableCol(static_cast<std::size_t>(c));
    for (int r = 0; r < 5; ++r) grid->AddGrowableRow(static_cast<std::size_t>(r));

    section_sizer->Add(heading, 1, wxALIGN_CENTRE_HORIZONTAL | wxTOP | wxLEFT | wxRIGHT, 4);
    section_sizer->Add(grid, 4, wxEXPAND | wxALL, 5);
    section_sizer->Add(row, 1, wxEXPAND | wxALL, 3);
    section_sizer->Add(new zovPanel(section, wxBORDER_NONE), 5, wxEXPAND | wxALL, 5);
    section->SetSizer(section_sizer);

    sizer->Add(strip, 1, wxEXPAND);
    sizer->AddSpacer(5);
    sizer->Add(section, 12, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    SetSizer(sizer);

    index_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { on_index_entered(); });
    kind_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) { on_kind_selected(e.GetSelection()); });

    refresh();
}

void ObjInfoPanel::set_value_dialog_maker(ObjValueDialogMaker maker) {
    make_value_dialog_ = maker ? std::move(maker) : ObjValueDialogMaker(make_obj_value_dialog);
}

std::int32_t ObjInfoPanel::current() const {
    const std::int32_t count = std::clamp(doc_.object_count, 0, kMaxObjects);
    return doc_.current_object >= 1 && doc_.current_object <= count ? doc_.current_object : 0;
}

const ObjectRecord& ObjInfoPanel::shown() const { return doc_.objects[static_cast<std::size_t>(current())]; }

void ObjInfoPanel::redraw() const {
    if (services_.redraw) {
        services_.redraw();
    } else if (in_editor_) {
        if (EditDrawWin* d = editor_objects().edit_drawing()) d->redraw_all();
    }
}

UndoStore* ObjInfoPanel::undo_store() const {
    if (services_.undo) return services_.undo;
    return in_editor_ ? editor_objects().undo() : nullptr;
}

FileChooser* ObjInfoPanel::chooser() const {
    if (services_.chooser) return services_.chooser;
    return in_editor_ ? editor_objects().chooser : nullptr;
}

void ObjInfoPanel::page_refresh() {
    // The page is looked up here, not when the panel is built: it is still under construction then.
    if (refresh_page_)
        refresh_page_();
    else if (auto* page = dynamic_cast<ObjMenue*>(GetParent()))
        page->refresh_page();
    else
        refresh();
}

void ObjInfoPanel::refresh() {
    const ObjectRecord& o = shown();
    index_->ChangeValue(wxString::Format("%d", doc_.current_object));
    x_->ChangeValue(wxString::Format("%d", o.x));
    y_->ChangeValue(wxString::Format("%d", o.y));
    width_->ChangeValue(wxString::Format("%d", o.width));
    height_->ChangeValue(wxString::Format("%d", o.height));
    group_->ChangeValue(wxString::Format("%d", o.group));
    layer_->ChangeValue(wxString::Format("%d", o.layer));
    zoom_->ChangeValue(wxString::Format("%d", text_zoom_value(o.text_zoom)));
    name_->ChangeValue(field_to_wx(o.name));
    text_->ChangeValue(field_to_wx(o.picture_file));
    // A kind the list does not hold shows no entry; it stays stored until one is chosen.
    const int position = kind_box_position(o.kind);
    if (position < 0) {
        kind_->SetSelection(wxNOT_FOUND);
        kind_->ChangeValue(wxEmptyString);
    } else {
        kind_->SetSelection(position);
    }

    const bool any = current() != 0;
    for (wxButton* b : buttons_) b->Enable(any);
    kind_->Enable(any);

    redraw();
}

void ObjInfoPanel::record_object_undo() {
    doc_.object_before = before;
    if (UndoStore* u = undo_store()) u->push_undo(EditorPage::Obj, doc_.current_object, 0);
}

// ---- index and kind ----

void ObjInfoPanel::on_index_entered() {
    // Held to 0..count, so that nothing reads past the object list.
    const std::int32_t index = typed_object_index(read_panel_number(index_->GetValue()), doc_.object_count);
    doc_.current_object = index;
    // The selection is one undo step that holds the selected object unchanged; 0 selects no object
    // and leaves none.
    if (index >= 1) {
        before = doc_.objects[static_cast<std::size_t>(index)];
        doc_.pending_change = PendingChange::Modify;
        record_object_undo();
    }
    page_refresh();
}

void ObjInfoPanel::on_kind_selected(int position) {
    if (position < 0 || position >= kObjectKindCount) return;
    typed_edit([position](ObjectRecord& o) { o.kind = position; });
}

// ---- typed fields ----

void ObjInfoPanel::typed_edit(const std::function<void(ObjectRecord&)>& write) {
    // With no current object an Enter would write the spare slot 0: it changes nothing.
    UndoStore* undo = undo_store();
    if (!undo) return page_refresh();
    ObjectEdit edit(doc_, *undo, current(), before);
    if (edit.valid()) {
        edit.begin();
        edit.accept(write);
    }
    edit.end([this] { page_refresh(); });
}

void ObjInfoPanel::typed_number(wxTextCtrl* field, const std::function<void(ObjectRecord&, std::int32_t)>& write) {
    const std::int32_t n = read_panel_number(field->GetValue());
    typed_edit([&](ObjectRecord& o) { write(o, n); });
}

void ObjInfoPanel::on_x_entered() {
    typed_number(x_, [this](ObjectRecord& o, std::int32_t n) { o.x = doc_.snap_x(n); });
}
void ObjInfoPanel::on_y_entered() {
    typed_number(y_, [this](ObjectRecord& o, std::int32_t n) { o.y = doc_.snap_y(n); });
}
void ObjInfoPanel::on_width_entered() {
    typed_number(width_, [this](ObjectRecord& o, std::int32_t n) { o.width = doc_.snap_width(n); });
}
void ObjInfoPanel::on_height_entered() {
    typed_number(height_, [this](ObjectRecord& o, std::int32_t n) { o.height = doc_.snap_height(n); });
}
void ObjInfoPanel::on_group_entered() {
    typed_number(group_, [](ObjectRecord& o, std::int32_t n) { o.group = n; });
}
void ObjInfoPanel::on_layer_entered() {
    typed_number(layer_, [](ObjectRecord& o, std::int32_t n) { o.layer = n; });
}

void ObjInfoPanel::on_name_entered() {
    name_->SetMaxLength(kNameFieldSize - 1);
    const wxString text = name_->GetValue();
    typed_edit([&](ObjectRecord& o) { store_name(o.name, text); });
}

void ObjInfoPanel::on_text_entered() {
    const wxString text = text_->GetValue();
    typed_edit([&](ObjectRecord& o) { store_text(o.picture_file, text); });
}

// ---- dialogs ----

template <class Dialog>
void ObjInfoPanel::open(Dialog& dialog, EditContext context, std::optional<EditAxis> axis,
                        const std::function<void()>& set, const std::function<void(ObjectRecord&)>& write) {
    UndoStore* undo = undo_store();
    if (!undo) return;
    ObjectEdit edit(doc_, *undo, current(), before);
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

void ObjInfoPanel::on_set_x() {
    zovPositioEntryDialog dialog(GetParent(), tr("set Objdow X start"), 0, &doc_);
    const std::int32_t i = current();
    open(dialog, EditContext::ObjectX, EditAxis::X, [&] {
        const ObjectRecord& o = shown();
        const Neighbours n = neighbours(doc_, i);
        dialog.set_values(o.x, n.previous.x, next_or_0(n, [](const ObjectRecord& r) { return r.x; }), o.width,
                          n.previous.width, next_or_0(n, [](const ObjectRecord& r) { return r.width; }),
                          doc_.raster_size, i, doc_.object_count);
    }, [&](ObjectRecord& o) { o.x = dialog.get_value(); });
}

void ObjInfoPanel::on_set_y() {
    zovPositioEntryDialog dialog(GetParent(), tr("set Objdow Y start"), 1, &doc_);
    const std::int32_t i = current();
    open(dialog, EditContext::ObjectY, EditAxis::Y, [&] {
        const ObjectRecord& o = shown();
        const Neighbours n = neighbours(doc_, i);
        dialog.set_values(o.y, n.previous.y, next_or_0(n, [](const ObjectRecord& r) { return r.y; }), o.height,
                          n.previous.height, next_or_0(n, [](const ObjectRecord& r) { return r.height; }),
                          doc_.raster_size, i, doc_.object_count);
    }, [&](ObjectRecord& o) { o.y = dialog.get_value(); });
}

void ObjInfoPanel::on_set_width() {
    zovSizeEntryDialog dialog(GetParent(), tr("set Objdow width"), &doc_);
    const std::int32_t i = current();
    open(dialog, EditContext::ObjectWidth, EditAxis::Width, [&] {
        const Neighbours n = neighbours(doc_, i);
        dialog.set_values(shown().width, n.previous.width, next_or_0(n, [](const ObjectRecord& r) { return r.width; }),
                          doc_.raster_size, i, doc_.object_count);
    }, [&](ObjectRecord& o) { o.width = dialog.get_value(); });
}

void ObjInfoPanel::on_set_height() {
    zovSizeEntryDialog dialog(GetParent(), tr("set Objdow height"), &doc_);
    const std::int32_t i = current();
    open(dialog, EditContext::ObjectHeight, EditAxis::Height, [&] {
        const Neighbours n = neighbours(doc_, i);
        dialog.set_values(shown().height, n.previous.height,
                          next_or_0(n, [](const ObjectRecord& r) { return r.height; }), doc_.raster_size, i,
                          doc_.object_count);
    }, [&](ObjectRecord& o) { o.height = dialog.get_value(); });
}

void ObjInfoPanel::on_set_group() {
    zovgroupEntryDialog dialog(GetParent(), tr("set Objdow group"));
    const std::int32_t i = current();
    open(dialog, EditContext::None, std::nullopt, [&] {
        const Neighbours n = neighbours(doc_, i);
        dialog.set_values(shown().group, n.previous.group, next_or_0(n, [](const ObjectRecord& r) { return r.group; }),
                          i, doc_.object_count);
    }, [&](ObjectRecord& o) { o.group = dialog.get_value(); });
}

void ObjInfoPanel::on_set_layer() {
    zovgroupEntryDialog dialog(GetParent(), tr("set Objdow layer"));
    const std::int32_t i = current();
    open(dialog, EditContext::ObjectLayer, std::nullopt, [&] {
        const Neighbours n = neighbours(doc_, i);
        dialog.set_values(shown().layer, n.previous.layer, next_or_0(n, [](const ObjectRecord& r) { return r.layer; }),
                          i, doc_.object_count);
    }, [&](ObjectRecord& o) { o.layer = dialog.get_value(); });
}

void ObjInfoPanel::on_set_mode() {
    zovObjModeEntryDialog dialog(GetParent(), tr("set Object mode"));
    open(dialog, EditContext::ObjectMode, std::nullopt, [&] { dialog.set_mode(shown().mode, shown().kind); },
         [&](ObjectRecord& o) { o.mode = dialog.get_mode(); });
}

void ObjInfoPanel::on_set_text_zoom() {
    zovKeyZoomDialog dialog(GetParent(), tr("set Objdow text zoom"));
    open(dialog, EditContext::ObjectTextZoom, std::nullopt, [&] { dialog.set_zoom(shown().text_zoom); },
         [&](ObjectRecord& o) { o.text_zoom = dialog.get_zoom(); });
}

void ObjInfoPanel::on_set_text_mode() {
    zovObjTextDialog dialog(GetParent(), tr("set Objdow text mode"));
    dialog.set_chooser(chooser());
    open(dialog, EditContext::ObjectPictureAndMode, std::nullopt,
         [&] { dialog.set_text_mode(field_to_wx(shown().picture_file), shown().mode); },
         [&](ObjectRecord& o) {
             store_text(o.picture_file, dialog.get_text());
             o.mode = dialog.get_mode();
         });
}

void ObjInfoPanel::on_set_name() {
    zovTextEntryDialog dialog(GetParent(), tr("set Objdow name"));
    open(dialog, EditContext::None, std::nullopt, [&] { dialog.set_text(field_to_wx(shown().name)); },
         [&](ObjectRecord& o) { store_name(o.name, dialog.get_text()); });
}

void ObjInfoPanel::on_set_values() {
    UndoStore* undo = undo_store();
    if (!undo) return;
    ObjectValuesEdit edit(doc_, *undo, current(), before);
    if (!edit.valid()) return;
    values_title_ = tr(std::string(zov::values_title(shown().kind)).c_str());
    // Everything is kept before the dialog exists: it writes the object while it is being built.
    edit.begin();
    std::unique_ptr<wxDialog> dialog = make_value_dialog_(GetParent(), values_title_, doc_);
    if (dialog && edit.show([&] { return dialog->ShowModal() == wxID_OK; }))
        edit.accept();
    else
        edit.cancel();
    edit.end([this] { page_refresh(); });
}

// ---- colour pickers ----

void ObjInfoPanel::pick_colour(const wxString& title, std::uint32_t ObjectRecord::*field,
                               void (ObjInfoPanel::*live)(const wxColour&)) {
    UndoStore* undo = undo_store();
    if (!undo) return;
    ObjectEdit edit(doc_, *undo, current(), before);
    if (!edit.valid()) return;
    edit.begin();
    EditorSettings* settings = editor_settings();
    wxColourData data = settings ? settings->colour_data : wxColourData();
    data.SetColour(colour_from_word(edit.record()->*field));
    // The panel as parent, and no tool font: the object page's pickers keep the toolkit's font.
    zovColourDialog dialog(this, data, title, false);
    dialog.Bind(wxEVT_COLOUR_CHANGED, [this, live](wxColourDialogEvent& e) { (this->*live)(e.GetColour()); });
    if (dialog.ShowModal() == wxID_OK) {
        if (settings) settings->colour_data = dialog.GetColourData();
        const std::uint32_t word = colour_word(dialog.GetColourData().GetColour());
        edit.accept([&](ObjectRecord& o) { o.*field = word; });
    } else {
        edit.cancel();
    }
    edit.end([this] { page_refresh(); });
}

void ObjInfoPanel::colour_changed(std::uint32_t ObjectRecord::*field, const wxColour& colour) {
    // Shown at once; recorded only when the picker ends with OK.
    const std::int32_t i = current();
    if (i == 0) return;
    doc_.objects[static_cast<std::size_t>(i)].*field = colour_word(colour);
    page_refresh();
}

void ObjInfoPanel::on_field_colour_changed(const wxColour& colour) { colour_changed(&ObjectRecord::fill_colour, colour); }

void ObjInfoPanel::on_text_colour_changed(const wxColour& colour) { colour_changed(&ObjectRecord::text_colour, colour); }

void ObjInfoPanel::on_select_field_colour() {
    pick_colour("select fieldcolor", &ObjectRecord::fill_colour, &ObjInfoPanel::on_field_colour_changed);
}

void ObjInfoPanel::on_select_text_colour() {
    pick_colour("select textcolor", &ObjectRecord::text_colour, &ObjInfoPanel::on_text_colour_changed);
}

}  // namespace zov
