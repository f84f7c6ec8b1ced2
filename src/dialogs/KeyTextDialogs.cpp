/*
 * Runs the dialogs that edit a key's text: a main one that picks the kind of text, and three it
 * opens for a text index, a time format or a data format. In the main and the data format dialog
 * an event changes model_ first, then update_kind or show copies the model back into the controls,
 * so the ticks and enabled states follow the model. A caller hands over the preview, then text and
 * mode, runs the dialog modally and takes the text back on wxID_OK.
 */
#include "dialogs/KeyTextDialogs.h"

#include <wx/intl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "document/EditorSettings.h"

using zov::KeySetButton;

namespace {

// The eight kind boxes have consecutive ids, 2092 to 2099; an id minus this one is the index into
// boxes_. A new kind would collide with kSetButtonId at 2100.
constexpr int kFirstKindId = 2092;
constexpr int kSetButtonId = 2100;
constexpr int kTimeComboId = 2101;
constexpr int kPostfixId = 2107;
constexpr int kPrefixId = 2108;
constexpr int kIndexSpinId = 2109;
constexpr int kDigitsSpinId = 2110;
constexpr int kBehindSpinId = 2111;

wxStaticText* label(wxWindow* parent, const char* text) {
    return new wxStaticText(parent, wxID_ANY, wxGetTranslation(text), wxDefaultPosition, wxDefaultSize, 0,
                            "staticText");
}

// The label and its control side by side, with equal shares and no border.
wxBoxSizer* labelled_row(wxWindow* label_window, wxWindow* control) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label_window, 1, 0, 0);
    row->Add(control, 1, 0, 0);
    return row;
}

// The sunken panel with the "text mode" group box around a two-column grid; returns the grid.
wxGridSizer* text_mode_box(zovPanel* outer_panel, wxBoxSizer*& sunken_sizer, zovPanel*& sunken,
                           wxStaticBox*& group) {
    // Neither the sizer nor the grid is attached to a window yet. The caller fills the grid, wraps
    // it with finish_group, adds that to sunken_sizer and calls SetSizer on the panel; if a step
    // is left out, the controls are not placed. The controls in the grid take the group box as
    // their parent.
    sunken = new zovPanel(outer_panel, wxBORDER_SUNKEN);
    sunken_sizer = new wxBoxSizer(wxVERTICAL);
    group = new wxStaticBox(sunken, wxID_ANY, "text mode", wxDefaultPosition, wxDefaultSize, 0, "groupBox");
    return new wxGridSizer(2, 8, 10);
}

wxStaticBoxSizer* finish_group(wxStaticBox* group, wxGridSizer* grid) {
    // The static box now belongs to this sizer, which in turn belongs to the sizer the caller adds
    // it to.
    auto* group_sizer = new wxStaticBoxSizer(group, wxVERTICAL);  // room for the caption and frame
    group_sizer->AddSpacer(15);
    group_sizer->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    group_sizer->AddSpacer(5);
    return group_sizer;
}

}  // namespace

// ---- text index ----

zovTextIndexDialog::zovTextIndexDialog(wxWindow* parent, const wxString& title) : PropertyDialog(parent, title) {
    // Items stack in the order they are added, and finish_layout comes after the last of them.
    field_ = make_value_field();
    add_item(field_);
    add_space(5);
    spin_ = new wxSpinCtrl(panel(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                           wxSP_ARROW_KEYS | wxBORDER_SUNKEN | wxALIGN_CENTER_VERTICAL, 0, zov::kTextIndexMax, 0);
    add_item(labelled_row(label(panel(), "text index"), spin_));
    add_space(5);
    finish_layout();
}

void zovTextIndexDialog::set_text_mode(const wxString& text, std::uint32_t mode) {
    field_->ChangeValue(text);
    mode_ = mode;
    // The spin gets the number, never a text to parse.
    spin_->SetValue(zov::text_index_reading(text));
}

// The number comes from the spin, which limits it to 0..kTextIndexMax, and is written without
// leading zeros: 7 gives "7".
wxString zovTextIndexDialog::get_text() const { return wxString::Format("%d", spin_->GetValue()); }

// ---- time format ----

zovKeyTimeDialog::zovKeyTimeDialog(wxWindow* parent, const wxString& title) : PropertyDialog(parent, title) {
    field_ = make_value_field();
    add_item(field_);
    add_space(5);
    combo_ = new wxComboBox(panel(), kTimeComboId, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                            wxDefaultValidator, "comboBox");
    // The formats are string views, so the length is passed along instead of relying on a closing
    // zero.
    for (std::string_view f : zov::kTimeFormats) combo_->Append(wxString::FromAscii(f.data(), f.size()));
    add_item(labelled_row(label(panel(), "time format"), combo_));
    add_space(5);
    finish_layout();
    Bind(wxEVT_COMBOBOX, &zovKeyTimeDialog::on_select, this, kTimeComboId);
}

void zovKeyTimeDialog::set_text_mode(const wxString& text, std::uint32_t mode) {
    field_->ChangeValue(text);
    // The combo is not read-only, so it can show an incoming format that is missing from its list.
    combo_->ChangeValue(text);
    mode_ = mode;
}

// A pick replaces the whole text of the field. ChangeValue raises no text event, so the preview is
// refreshed explicitly.
void zovKeyTimeDialog::on_select(wxCommandEvent&) {
    field_->ChangeValue(combo_->GetValue());
    preview_text(field_->GetValue(), mode_);
}

// ---- data format ----

zovKeyDFormatDialog::zovKeyDFormatDialog(wxWindow* parent, const wxString& title) : PropertyDialog(parent, title) {
    // Read-only because the model composes this text from the boxes, fields and spins below.
    format_ = make_value_field(wxTE_READONLY);
    add_item(format_);
    add_space(15);
    zovPanel* sunken = nullptr;
    wxBoxSizer* sizer = nullptr;
    wxStaticBox* group = nullptr;
    wxGridSizer* grid = text_mode_box(panel(), sizer, sunken, group);
    // Each of these helpers adds its control to the grid at once, so the order of the calls
    // further down is the order of the cells, left to right in two columns. Boxes take one cell;
    // fields and spins take two, caption first. Boxes and fields share one handler, which tells
    // them apart by id.
    auto box = [&](int id, const char* text) {
        auto* b = new wxCheckBox(group, id, wxGetTranslation(text), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "check");
        grid->Add(b, 1, wxALIGN_CENTER_VERTICAL);
        Bind(wxEVT_CHECKBOX, &zovKeyDFormatDialog::on_type_check, this, id);
        return b;
    };
    auto text_field = [&](int id, const char* caption) {
        grid->Add(label(group, caption), 1, wxALIGN_CENTER_VERTICAL);
        auto* f = new wxTextCtrl(group, id, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "text");
        grid->Add(f, 1, wxALIGN_CENTER_VERTICAL);
        Bind(wxEVT_TEXT, &zovKeyDFormatDialog::on_type_check, this, id);
        return f;
    };
    auto spin = [&](int id, const char* caption, int min, int max, int value) {
        grid->Add(label(group, caption), 1, wxALIGN_CENTER_VERTICAL);
        auto* s = new wxSpinCtrl(group, id, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, min, max, value);
        grid->Add(s, 1, wxALIGN_CENTER_VERTICAL);
        return s;
    };
    integer_ = box(zov::kIntegerBoxId, "integer");
    float_ = box(zov::kFloatBoxId, "float");
    dezimal_ = box(zov::kDezimalBoxId, "dezimal");
    hex_ = box(zov::kHexBoxId, "hex");
    leading_zero_ = box(zov::kLeadingZeroBoxId, "leading 0");
    // The five boxes above leave the third row half full; this empty cell completes it, so that
    // each caption below starts in the left column.
    grid->Add(1, 1);
    prefix_ = text_field(kPrefixId, "prefix");
    postfix_ = text_field(kPostfixId, "postfix");
    // The numbers are minimum, maximum and start value.
    index_spin_ = spin(kIndexSpinId, "index", 0, 999, 0);
    digits_spin_ = spin(kDigitsSpinId, "digits", 1, 15, 2);
    behind_spin_ = spin(kBehindSpinId, "behind .", 1, 15, 2);
    // This tick lasts until the first show, which sets every box from the model. The constructor
    // does not call show, so parse_format has to run before the controls and the model agree.
    dezimal_->SetValue(true);

    sizer->AddSpacer(5);
    sizer->Add(finish_group(group, grid), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    sizer->AddSpacer(10);
    sunken->SetSizer(sizer);
    add_item(sunken);
    finish_layout();

    Bind(wxEVT_SPINCTRL, &zovKeyDFormatDialog::on_index, this, kIndexSpinId);
    Bind(wxEVT_SPINCTRL, &zovKeyDFormatDialog::on_digits, this, kDigitsSpinId);
    Bind(wxEVT_SPINCTRL, &zovKeyDFormatDialog::on_behind, this, kBehindSpinId);
}

void zovKeyDFormatDialog::parse_format(const wxString& text, std::uint32_t mode) {
    model_.parse_format(text, mode);
    show();
}

// The text fields are sorted out first, because IsChecked means something for the check boxes
// alone; the default branch serves all five of them.
void zovKeyDFormatDialog::on_type_check(wxCommandEvent& event) {
    switch (event.GetId()) {
        case kPrefixId: model_.set_prefix(prefix_->GetValue()); break;
        case kPostfixId: model_.set_postfix(postfix_->GetValue()); break;
        default: model_.click(event.GetId(), event.IsChecked()); break;
    }
    show();
}

// The new number goes to the model and comes back through show, so the spin ends up with the value
// the model holds. The digits and behind handlers work the same way.
void zovKeyDFormatDialog::on_index(wxSpinEvent& event) {
    model_.set_index(event.GetPosition());
    show();
}

void zovKeyDFormatDialog::on_digits(wxSpinEvent& event) {
    model_.set_digits(event.GetPosition());
    show();
}

void zovKeyDFormatDialog::on_behind(wxSpinEvent& event) {
    model_.set_behind(event.GetPosition());
    show();
}

// Everything is refreshed after any change, since one click can alter other boxes and what is
// enabled. Setting a check box or spin from code raises no event, and the texts use ChangeValue; a
// text event here would enter on_type_check and call this again.
void zovKeyDFormatDialog::show() {
    const zov::DataFormatState& s = model_.state();
    integer_->SetValue(s.integer);
    float_->SetValue(s.is_float);
    dezimal_->SetValue(s.dezimal);
    hex_->SetValue(s.hex);
    leading_zero_->SetValue(s.leading_zero);
    dezimal_->Enable(s.conversion_enabled);
    hex_->Enable(s.conversion_enabled);
    behind_spin_->Enable(s.behind_enabled);
    // Filled without an edit event; a field being typed into already holds its text.
    if (prefix_->GetValue() != s.prefix) prefix_->ChangeValue(s.prefix);
    // The comparison matters while typing: this runs from the field's own edit event, and writing
    // an equal text again could move the caret.
    if (postfix_->GetValue() != s.postfix) postfix_->ChangeValue(s.postfix);
    index_spin_->SetValue(s.index_spin);
    digits_spin_->SetValue(s.digits_spin);
    behind_spin_->SetValue(s.behind_spin);
    // The text is composed last, and the preview gets it together with the model's current mode.
    format_->ChangeValue(model_.text());
    preview_text(format_->GetValue(), model_.mode());
}

// ---- key text ----

zovKeyTextDialog::zovKeyTextDialog(wxWindow* parent, const wxString& title) : PropertyDialog(parent, title) {
    field_ = make_value_field();
    add_item(field_);
    add_space(15);
    zovPanel* sunken = nullptr;
    wxBoxSizer* sizer = nullptr;
    wxStaticBox* group = nullptr;
    wxGridSizer* grid = text_mode_box(panel(), sizer, sunken, group);
    static constexpr std::array<std::pair<int, const char*>, 8> kBoxes = {{
        {2092, "text only"}, {2093, "bitmap icon"}, {2094, "pixmap icon"}, {2095, "image"},
        {2096, "text index"}, {2097, "data"}, {2098, "system time"}, {2099, "digital number"},
    }};
    for (const auto& [id, text] : kBoxes) {
        // Boxes are created in id order and stored by id, so 2097 lands in slot 5. Their place in
        // the grid is decided separately below, through box().
        boxes_[static_cast<std::size_t>(id - kFirstKindId)] = new wxCheckBox(
            group, id, wxGetTranslation(text), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
        Bind(wxEVT_CHECKBOX, &zovKeyTextDialog::on_kind_check, this, id);
    }
    // Grid order: text only, text index, data, system time, bitmap icon, pixmap icon, image, -, digital number.
    for (int id : {2092, 2096, 2097, 2098, 2093, 2094, 2095}) grid->Add(box(id), 1, wxALIGN_CENTER_VERTICAL);
    // Seven boxes come before this; the empty cell fills the fourth row, and "digital number"
    // starts the fifth.
    grid->Add(1, 1);
    grid->Add(box(2099), 1, wxALIGN_CENTER_VERTICAL);

    // The dashes stand until update_kind sets a label that fits the chosen kind.
    set_ = new wxButton(sunken, kSetButtonId, "---", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    auto* paths = new zovPanel(sunken, wxTAB_TRAVERSAL);
    auto* paths_sizer = new wxBoxSizer(wxHORIZONTAL);
    relative_ = new wxButton(paths, wxID_ANY, wxGetTranslation("set relative"), wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "button");
    absolute_ = new wxButton(paths, wxID_ANY, wxGetTranslation("set absolute"), wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "button");
    paths_sizer->Add(relative_, 1, wxEXPAND, 0);
    paths_sizer->AddSpacer(5);
    paths_sizer->Add(absolute_, 1, wxEXPAND, 0);
    paths->SetSizer(paths_sizer);

    sizer->AddSpacer(5);
    sizer->Add(finish_group(group, grid), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    sizer->AddSpacer(10);
    sizer->Add(set_, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    sizer->AddSpacer(5);
    sizer->Add(paths, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    sizer->AddSpacer(5);
    sunken->SetSizer(sizer);
    add_item(sunken);
    finish_layout();

    Bind(wxEVT_BUTTON, &zovKeyTextDialog::on_set_button, this, kSetButtonId);
    // Both path buttons were created with wxID_ANY, so their ids are known just from GetId.
    Bind(wxEVT_BUTTON, &zovKeyTextDialog::on_set_relative, this, relative_->GetId());
    Bind(wxEVT_BUTTON, &zovKeyTextDialog::on_set_absolute, this, absolute_->GetId());
}

// Returns nullptr outside 2092..2099. The callers here pass ids within that range and use the
// result untested.
wxCheckBox* zovKeyTextDialog::box(int id) const {
    if (id < kFirstKindId || id > kFirstKindId + 7) return nullptr;
    return boxes_[static_cast<std::size_t>(id - kFirstKindId)];
}

// The field is filled first because update_kind reads the text from there, not from the argument.
void zovKeyTextDialog::set_text_mode(const wxString& text, std::uint32_t mode) {
    field_->ChangeValue(text);
    model_.set_text_mode(text, mode);
    update_kind();
}

void zovKeyTextDialog::update_kind() {
    // The model is updated before anything is read from it: the ticks, the set button's label and
    // the path buttons all follow from this call.
    model_.update_kind(field_->GetValue());
    for (int id = kFirstKindId; id < kFirstKindId + 8; ++id) box(id)->SetValue(model_.box_by_id(id));
    const bool set_shown = model_.set_button() != KeySetButton::None;
    if (set_shown) set_->SetLabel(wxGetTranslation(model_.set_button_label()));
    set_->Show(set_shown);
    relative_->Show(model_.path_buttons_shown());
    absolute_->Show(model_.path_buttons_shown());
    // The sizers lay the shown or hidden buttons out again, the dialog fitted to them.
    GetSizer()->SetSizeHints(this);
    // Sent explicitly, because a fit that leaves the window's size unchanged may bring no size
    // event, and the buttons would not be laid out anew.
    SendSizeEvent();
    preview_text(field_->GetValue(), model_.mode());
}

// The model has the last word on a click: update_kind writes all eight boxes back, including the
// one just clicked.
void zovKeyTextDialog::on_kind_check(wxCommandEvent& event) {
    model_.click_id(event.GetId(), event.IsChecked(), field_->GetValue());
    update_kind();
}

// Opens what the current kind needs and puts the result into the field. Cancelling the file choice
// returns at once; cancelling a sub-dialog still reaches update_kind, with field and mode
// unchanged.
void zovKeyTextDialog::on_set_button(wxCommandEvent&) {
    // The sub-dialogs stand over this dialog, so that they never open behind it.
    switch (model_.set_button()) {
        case KeySetButton::SelectFile: {
            const zov::PictureFileModel& p = model_.picture();
            zov::FileRequest request;
            request.parent = this;
            request.message = p.file_title();
            // Without a folder from the model, the request keeps its default one.
            if (const std::optional<zov::SettingsFolder> f = p.file_folder()) request.folder = zov::settings().folder(*f);
            request.file = p.last_text();
            request.filter = p.file_wildcard();
            const std::optional<zov::ChosenFile> chosen = chooser_->choose_open(request);
            if (!chosen) return;
            // Kept apart from the field, whose text can later be edited or rewritten by the path
            // buttons.
            chosen_path_ = chosen->path;
            field_->ChangeValue(chosen_path_);
            break;
        }
        case KeySetButton::TextIndex: {
            zovTextIndexDialog sub(this, "set text index");
            sub.set_preview(preview());
            sub.set_text_mode(field_->GetValue(), model_.mode());
            if (sub.ShowModal() == wxID_OK) field_->ChangeValue(sub.get_text());
            break;
        }
        case KeySetButton::DataFormat: {
            zovKeyDFormatDialog sub(this, "set data format");
            // The preview is set first, since parse_format already ends in a call to preview_text.
            sub.set_preview(preview());
            sub.parse_format(field_->GetValue(), model_.mode());
            if (sub.ShowModal() == wxID_OK) {
                field_->ChangeValue(sub.get_text());
                // This sub-dialog can change the mode as well as the text, so both go to the model
                // before update_kind runs. The text index and time dialogs give back just a text.
                model_.set_text_mode(sub.get_text(), sub.get_mode());
            }
            break;
        }
        case KeySetButton::TimeFormat: {
            zovKeyTimeDialog sub(this, "set time format");
            sub.set_preview(preview());
            sub.set_text_mode(field_->GetValue(), model_.mode());
            if (sub.ShowModal() == wxID_OK) field_->ChangeValue(sub.get_text());
            break;
        }
        case KeySetButton::None: return;
    }
    update_kind();
}

// The base is the process's working directory at the moment of the press, so the same text can
// give another result once that directory has changed.
void zovKeyTextDialog::on_set_relative(wxCommandEvent&) {
    field_->ChangeValue(zov::relative_file_path(field_->GetValue(), wxGetCwd()));
}

// Uses the same base as on_set_relative, read anew at each press.
void zovKeyTextDialog::on_set_absolute(wxCommandEvent&) {
    field_->ChangeValue(zov::absolute_file_path(field_->GetValue(), wxGetCwd()));
}
