/*
 * Builds the controls of the two set-up dialogs and carries the set-up words between the current
 * value record and those controls. The shared constructor reads the current object and makes the
 * outer panel; a derived constructor then adds the first row and one control per word, and calls
 * finish(), which enables and fills them. Each maker files its control under the word's number,
 * and loading, storing and enabling walk these arrays instead of the layout. The first row must
 * exist before finish(), because the box pointers are used there without a null check.
 */
#include "dialogs/DiagramSetupDialogs.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/DiagramValueModel.h"
#include "document/Documents.h"
#include "editor/ColourWx.h"

namespace zov {

namespace {

AppData& document_or_A(AppData* doc) { return doc ? *doc : *documents().A; }

// The index counts from 1, so 0 means no object; the second upper bound holds even if the stored
// count exceeds kMaxObjects.
const ObjectRecord* current_object(const AppData& doc) {
    const std::int32_t i = doc.current_object;
    if (i < 1 || i > doc.object_count || i > kMaxObjects) return nullptr;
    return &doc.objects[static_cast<std::size_t>(i)];
}

PropertyDialogStyle setup_style(SetupDialogKind kind) {
    PropertyDialogStyle style;
    style.resizable = kind == SetupDialogKind::FourChannel;  // the logic dialog keeps its size
    style.tool_font = false;
    style.panel_proportion = 1;
    return style;
}

wxCheckBox* check(wxWindow* parent, int id, const char* label) {
    return new wxCheckBox(parent, id, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "check");
}

}  // namespace

// Kind, display word and data index are copied once here and stay 0 without a current object, so
// the numbering then starts at 000. The value record is not kept: load_setup() and store_setup()
// look it up at each call.
DiagramSetupDialog::DiagramSetupDialog(wxWindow* parent, const wxString& title, AppData* doc, SetupDialogKind kind)
    : PropertyDialog(parent, title, setup_style(kind)), doc_(document_or_A(doc)), kind_(kind) {
    set_preview(nullptr);  // these dialogs have no live preview
    if (const ObjectRecord* o = current_object(doc_)) {
        object_kind_ = o->kind;
        display_word_ = o->scale_index;
        data_index_ = o->data_index;
    }
    sunken_ = new zovPanel(panel(), wxBORDER_SUNKEN);
    sunken_sizer_ = new wxBoxSizer(wxVERTICAL);
    sunken_->SetSizer(sunken_sizer_);
    panel_sizer()->Add(sunken_, 1, wxEXPAND | wxALL, 5);
}

// The ids are indexed by the box constants. The last three boxes are children of the inner panel
// because a window's sizer may only lay out that window's own children; for the same reason the
// first two belong to the outer panel.
void DiagramSetupDialog::build_first_row(const int (&ids)[kTriggerBoxCount], bool centre_vertically) {
    auto* header = new zovText(sunken_, wxString::Format("%03d ", static_cast<int>(data_index_)), wxBORDER_NONE);
    boxes_[kDisableBox] = check(sunken_, ids[kDisableBox], "disable");
    boxes_[kContinousBox] = check(sunken_, ids[kContinousBox], "continous");
    auto* trigger = new zovPanel(sunken_, wxBORDER_RAISED);
    auto* trigger_text = new zovText(trigger, wxGetTranslation("trigger"), wxBORDER_NONE);
    auto* edges = new zovPanel(trigger, wxBORDER_SUNKEN);
    boxes_[kExternalBox] = check(edges, ids[kExternalBox], "external");
    boxes_[kPositivBox] = check(edges, ids[kPositivBox], "positiv");
    boxes_[kNegativBox] = check(edges, ids[kNegativBox], "negativ");

    auto* edge_sizer = new wxBoxSizer(wxHORIZONTAL);
    // Relies on the external, positiv and negativ constants being consecutive and last.
    for (int b = kExternalBox; b < kTriggerBoxCount; ++b)
        edge_sizer->Add(boxes_[static_cast<std::size_t>(b)], 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    edges->SetSizer(edge_sizer);
    auto* trigger_sizer = new wxBoxSizer(wxHORIZONTAL);
    trigger_sizer->Add(trigger_text, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    trigger_sizer->Add(edges, 1, wxEXPAND | wxALL, 5);
    trigger->SetSizer(trigger_sizer);

    // Centred or stretched to the row's height; the toolkit takes one of the two.
    const int fit = centre_vertically ? int{wxALIGN_CENTER_VERTICAL} : int{wxEXPAND};
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(header, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(boxes_[kDisableBox], 0, wxALL | fit, 5);
    row->Add(boxes_[kContinousBox], 0, wxALL | fit, 5);
    row->Add(trigger, 0, wxALL | fit, 5);
    sunken_sizer_->Add(row, 0, wxEXPAND | wxALL, 5);
}

// Files the field under its word, which must be below kSetupValueCount and get only one field. All
// fields have the same window id, so field(word) is the way to tell them apart.
wxTextCtrl* DiagramSetupDialog::make_field(wxWindow* parent, int word, int width) {
    auto* f = new zovTextCtrl(parent, width, 20, kFieldId, wxTE_CENTRE);
    fields_[static_cast<std::size_t>(word)] = f;
    return f;
}

// Black is only the starting colour; load_setup() replaces it.
wxColourPickerCtrl* DiagramSetupDialog::make_picker(wxWindow* parent, int word) {
    // 6 pixels high as drawn elsewhere; GTK cannot make the button that small, so it gets its least height.
    auto* p = new wxColourPickerCtrl(parent, wxID_ANY, *wxBLACK, wxDefaultPosition, wxSize(30, -1),
                                     wxCLRP_DEFAULT_STYLE, wxDefaultValidator, "colourpicker");
    pickers_[static_cast<std::size_t>(word)] = p;
    return p;
}

// Labels are filed like fields so that finish() can grey a label together with its control.
wxStaticText* DiagramSetupDialog::make_label(wxWindow* parent, int word, const wxString& text) {
    auto* l = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    labels_[static_cast<std::size_t>(word)] = l;
    return l;
}

// Call it once every control exists: one made later would be neither enabled by the rule nor
// filled.
void DiagramSetupDialog::finish() {
    const SetupEnabling e = setup_enabling(kind_, object_kind_, display_word_);
    for (int b = 0; b < kTriggerBoxCount; ++b) boxes_[static_cast<std::size_t>(b)]->Enable(e.boxes[static_cast<std::size_t>(b)]);
    for (int k = 0; k < kSetupValueCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const bool on = e.words[i];
        // A word has a field or a picker, not both, hence the null checks.
        if (fields_[i]) fields_[i]->Enable(on);
        if (pickers_[i]) pickers_[i]->Enable(on);
        if (labels_[i]) labels_[i]->Enable(on);
    }
    finish_layout();
    load_setup();
}

void DiagramSetupDialog::load_setup() {
    const DiagramSetupRecord* r = current_value_record(doc_);
    // Without a current value record the controls show a default one. The zov:: is needed because
    // the member function of the same name hides the model's function.
    const SetupForm f = zov::load_setup(r ? *r : DiagramSetupRecord{}, kind_);
    for (int b = 0; b < kTriggerBoxCount; ++b) boxes_[static_cast<std::size_t>(b)]->SetValue(f.boxes[static_cast<std::size_t>(b)]);
    for (std::size_t i = 0; i < kSetupValueCount; ++i) {
        // ChangeValue() sends no text event, which SetValue() would.
        if (fields_[i]) fields_[i]->ChangeValue(f.texts[i]);
        if (pickers_[i]) pickers_[i]->SetColour(colour_from_word(f.colours[i]));
    }
}

void DiagramSetupDialog::store_setup() {
    DiagramSetupRecord* r = current_value_record(doc_);
    if (!r) return;  // no record to write
    SetupForm f;
    // Greyed controls are read as well: the enabling limits what the user can edit, not what is
    // stored.
    for (int b = 0; b < kTriggerBoxCount; ++b) f.boxes[static_cast<std::size_t>(b)] = boxes_[static_cast<std::size_t>(b)]->GetValue();
    for (std::size_t i = 0; i < kSetupValueCount; ++i) {
        if (fields_[i]) f.texts[i] = fields_[i]->GetValue();
        if (pickers_[i]) f.colours[i] = colour_word(pickers_[i]->GetColour());
    }
    zov::store_setup(f, kind_, data_index_, *r);
}

// Has no way to refuse input; text that does not read as a number leaves its word unchanged.
void DiagramSetupDialog::accept() { store_setup(); }

}  // namespace zov

using namespace zov;

namespace {

// Label texts of the value words; each begins with a blank.
const char* const kTriggerLabels[4] = {" trigger chanel", " time base", " trigger level", " cursor pos"};

// Fills two neighbouring cells, so a grid of four columns shows two pairs per row.
void add_pair(wxFlexGridSizer* grid, wxWindow* label, wxWindow* control) {
    grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);
}

}  // namespace

// Words 4 to 19 belong to channels 1 to 4, four consecutive words each; on screen they are
// regrouped into one column per kind of value.
zovObjIniEntryDialog::zovObjIniEntryDialog(wxWindow* parent, const wxString& title, AppData* doc)
    : DiagramSetupDialog(parent, title, doc, SetupDialogKind::FourChannel) {
    const int ids[kTriggerBoxCount] = {2087, 2087, 2087, 2087, 2087};
    build_first_row(ids, false);
    wxWindow* p = controls();

    // Trigger values: word 0 and 2 in the first row, 1 and 3 in the second.
    auto* trigger_grid = new wxFlexGridSizer(4, 5, 5);
    for (int word : {0, 2, 1, 3}) {
        // The number shown is the variable's: with data index 100, word 2 is labelled 102. The
        // texts are indexed by word, so the display order does not affect them.
        wxStaticText* l = make_label(p, word, setup_row_label(data_index(), word, wxGetTranslation(kTriggerLabels[word])));
        add_pair(trigger_grid, l, make_field(p, word, 40));
    }

    // Channel columns: y offset, data pointer, data scale, colour; one row per channel.
    const char* const headers[4] = {"y offset", "data pointer", "data scale", "data color"};
    auto* channel_grid = new wxFlexGridSizer(4, 5, 5);
    for (int column = 0; column < 4; ++column) {
        auto* raised = new zovPanel(p, wxBORDER_RAISED);
        auto* header = new zovText(raised, wxGetTranslation(headers[column]), wxBORDER_NONE);
        auto* cells = new zovPanel(raised, wxBORDER_SUNKEN);
        // The colour column gets a vertical gap of 12 between its rows, the others 5.
        auto* grid = new wxFlexGridSizer(2, column == 3 ? 12 : 5, 5);
        for (int channel = 1; channel <= 4; ++channel) {
            // Channel 2 in column 3 gives 4 * 2 + 3 = 11; the highest word is 4 * 4 + 3 = 19.
            const int word = 4 * channel + column;
            wxStaticText* number = make_label(cells, word, setup_cell_number(data_index(), word));
            // The cast gives both branches a common type, since picker and text field pointers do
            // not convert to each other.
            wxWindow* control = column == 3 ? static_cast<wxWindow*>(make_picker(cells, word)) : make_field(cells, word, 30);
            add_pair(grid, number, control);
        }
        cells->SetSizer(grid);
        auto* column_sizer = new wxBoxSizer(wxVERTICAL);
        column_sizer->Add(header, 0, wxEXPAND | wxALL, 5);
        column_sizer->Add(cells, 1, wxEXPAND | wxALL, 5);
        raised->SetSizer(column_sizer);
        channel_grid->Add(raised, 1, wxEXPAND);
    }

    controls_sizer()->Add(trigger_grid, 0, wxEXPAND | wxALL, 5);
    controls_sizer()->Add(channel_grid, 0, wxEXPAND | wxALL, 5);
    finish();
}

zovObjIniLoEntryDialog::zovObjIniLoEntryDialog(wxWindow* parent, const wxString& title, AppData* doc)
    : DiagramSetupDialog(parent, title, doc, SetupDialogKind::Logic) {
    const int ids[kTriggerBoxCount] = {2087, 2088, 2089, 2090, 2091};
    build_first_row(ids, true);
    wxWindow* p = controls();

    const char* const value_labels[8] = {" trigger chanel", " time base", " trigger level", " cursor pos",
                                         " y offset",       " data pointer", " data scale", " y delta"};
    auto* value_grid = new wxFlexGridSizer(4, 5, 5);
    // The grid fills row by row: words 0 and 2, 1 and 3, 4 and 5, 6 and 7.
    for (int word : {0, 2, 1, 3, 4, 5, 6, 7}) {
        wxStaticText* l = make_label(p, word, setup_row_label(data_index(), word, wxGetTranslation(value_labels[word])));
        add_pair(value_grid, l, make_field(p, word, 40));
    }

    auto* colour_grid = new wxFlexGridSizer(4, 5, 5);
    for (int c = 1; c <= 12; ++c) {
        // Colour 1 is word 8 and colour 12 is word 19, the range is_colour_word() gives for the
        // logic kind. The two must agree, or loading and storing would treat a picker's word as
        // text.
        const int word = 7 + c;
        // The number is put in before the lookup, so a translation needs an entry for each of the
        // twelve texts.
        const wxString text = wxGetTranslation(wxString::Format(" data color %d", c));
        add_pair(colour_grid, make_label(p, word, setup_row_label(data_index(), word, text)), make_picker(p, word));
    }

    controls_sizer()->Add(value_grid, 0, wxEXPAND | wxALL, 5);
    controls_sizer()->AddSpacer(20);
    controls_sizer()->Add(colour_grid, 0, wxEXPAND | wxALL, 5);
    finish();
}
