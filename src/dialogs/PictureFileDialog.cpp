/*
 * Puts widgets around a PictureFileModel, which holds the mode word and decides what is checked
 * and shown. The constructor builds one check box per table entry. The opener's values, box clicks
 * and chosen files first change the field or the model and then go through update_kind, which
 * copies the model's state back into the widgets and previews text and word together. The path
 * buttons stop at the field.
 */
#include "dialogs/PictureFileDialog.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/utils.h>

#include "document/EditorSettings.h"

namespace zov {

namespace {
wxString translated(std::string_view label) { return wxGetTranslation(wxString::FromAscii(label.data(), label.size())); }
}  // namespace

// The model keeps a reference to desc, so the table must outlive the dialog; the two dialogs at
// the end of the file pass constants with static storage.
PictureFileDialog::PictureFileDialog(wxWindow* parent, const wxString& title, const PictureDialogDesc& desc)
    : PropertyDialog(parent, title), model_(desc) {
    field_ = make_value_field();
    add_item(field_);
    add_space(15);
    auto* sunken = new zovPanel(panel(), wxBORDER_SUNKEN);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBox(sunken, wxID_ANY, "text mode", wxDefaultPosition, wxDefaultSize, 0, "groupBox");
    auto* group_sizer = new wxStaticBoxSizer(group, wxVERTICAL);  // room for the caption and frame
    auto* grid = new wxFlexGridSizer(1, 8, 10);
    for (const PictureBoxDesc& b : desc.boxes) {
        // A box has the same index here, in the table and in the model; update_kind and
        // on_kind_check depend on that.
        boxes_.push_back(new wxCheckBox(group, b.id, translated(b.label), wxDefaultPosition, wxDefaultSize, 0,
                                        wxDefaultValidator, "check"));
        grid->Add(boxes_.back(), 1, wxALIGN_CENTER_VERTICAL);
        Bind(wxEVT_CHECKBOX, &PictureFileDialog::on_kind_check, this, b.id);
    }
    group_sizer->AddSpacer(15);
    group_sizer->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    group_sizer->AddSpacer(5);

    select_ = new wxButton(sunken, desc.select_file_id, wxGetTranslation("select file"), wxDefaultPosition,
                           wxDefaultSize, 0, wxDefaultValidator, "button");
    auto* paths = new zovPanel(sunken, wxTAB_TRAVERSAL);
    auto* paths_sizer = new wxBoxSizer(wxHORIZONTAL);
    relative_ = new wxButton(paths, wxID_ANY, wxGetTranslation("set relative"), wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "button");
    absolute_ = new wxButton(paths, wxID_ANY, wxGetTranslation("set absolute"), wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "button");
    paths_sizer->Add(relative_, 1, wxEXPAND | wxLEFT | wxRIGHT, 0);
    paths_sizer->AddSpacer(5);
    paths_sizer->Add(absolute_, 1, wxEXPAND | wxLEFT | wxRIGHT, 0);
    paths->SetSizer(paths_sizer);

    sizer->AddSpacer(5);
    sizer->Add(group_sizer, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    sizer->AddSpacer(10);
    sizer->Add(select_, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    sizer->AddSpacer(5);
    sizer->Add(paths, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    sizer->AddSpacer(5);
    sunken->SetSizer(sizer);
    add_item(sunken);
    finish_layout();

    Bind(wxEVT_BUTTON, &PictureFileDialog::on_select_file, this, desc.select_file_id);
    // The two path buttons were created with wxID_ANY, so their generated ids are read back for
    // the binding.
    Bind(wxEVT_BUTTON, &PictureFileDialog::on_set_relative, this, relative_->GetId());
    Bind(wxEVT_BUTTON, &PictureFileDialog::on_set_absolute, this, absolute_->GetId());
}

void PictureFileDialog::set_text_mode(const wxString& text, std::uint32_t mode) {
    // ChangeValue, unlike SetValue, sends no text event.
    field_->ChangeValue(text);
    model_.set_text_mode(text, mode);
    update_kind();
}

void PictureFileDialog::update_kind() {
    model_.update_kind(field_->GetValue());
    // Setting a check box from code sends no event, so this loop does not lead back into
    // on_kind_check.
    for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->SetValue(model_.box(static_cast<int>(i)));
    const bool shown = model_.file_buttons_shown();
    select_->Show(shown);
    relative_->Show(shown);
    absolute_->Show(shown);
    // The sizers lay the shown or hidden buttons out again, the dialog fitted to them.
    GetSizer()->SetSizeHints(this);
    SendSizeEvent();
    preview_text(field_->GetValue(), model_.mode());
}

void PictureFileDialog::on_kind_check(wxCommandEvent& event) {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (boxes_[i] != event.GetEventObject()) continue;
        // The box has already toggled when the event arrives, so its value is the wanted state.
        // Unchecking the current kind leaves the word without a kind, and update_kind below then
        // checks "no background".
        model_.click(static_cast<int>(i), boxes_[i]->GetValue(), field_->GetValue());
        break;
    }
    update_kind();
}

void PictureFileDialog::on_select_file(wxCommandEvent&) {
    FileRequest request;
    request.parent = this;
    request.message = model_.file_title();
    // The model has no folder until a box with a file preparation has been checked; the request
    // then keeps its default folder.
    if (const std::optional<SettingsFolder> f = model_.file_folder()) request.folder = settings().folder(*f);
    request.file = model_.last_text();
    request.filter = model_.file_wildcard();
    const std::optional<ChosenFile> chosen = chooser_->choose_open(request);
    // A cancelled chooser leaves the field, the model and the preview as they were.
    if (!chosen) return;
    chosen_path_ = chosen->path;
    field_->ChangeValue(chosen_path_);
    update_kind();
}

void PictureFileDialog::on_set_relative(wxCommandEvent&) {
    // Only the field changes here: the preview and the model's last text, which is the chooser's
    // default file, keep the former name until the next update_kind.
    field_->ChangeValue(relative_file_path(field_->GetValue(), wxGetCwd()));
}

void PictureFileDialog::on_set_absolute(wxCommandEvent&) {
    field_->ChangeValue(absolute_file_path(field_->GetValue(), wxGetCwd()));
}

}  // namespace zov

zovWinTextDialog::zovWinTextDialog(wxWindow* parent, const wxString& title)
    : PictureFileDialog(parent, title, zov::window_picture_desc()) {}

zovObjTextDialog::zovObjTextDialog(wxWindow* parent, const wxString& title)
    : PictureFileDialog(parent, title, zov::object_picture_desc()) {}
