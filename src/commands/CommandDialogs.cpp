/*
 * Two modal dialogs edit their own copy of a command: one picks a row from a list of names, the
 * other sets parameters through controls chosen by the code word. The caller hands in a record,
 * shows the dialog and takes the result with get_command after wxID_OK, so a cancel leaves the
 * caller's record alone. The row dialog can open the parameter dialog on its copy, and then
 * composes the command text from the result and the selected row. In the parameter dialog, input()
 * gathers the controls and accept() merges them into the copy.
 */
#include "commands/CommandDialogs.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>

#include "commands/CommandText.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "editor/EditorObjects.h"
#include "engine/FileChooser.h"

namespace zov {

namespace {

PropertyDialogStyle command_dialog_style() {
    PropertyDialogStyle s;
    s.panel_proportion = 1;
    return s;
}

wxString tr(const char* text) { return wxGetTranslation(text); }

// Without editor settings the folder is an empty string, so the file dialog gets no start folder.
wxString folder_of(SettingsFolder f) {
    if (const EditorSettings* s = editor_settings()) return s->folder(f);
    return {};
}

}  // namespace

// ---- the command entry dialog ----

zovCommandEntryDialog::zovCommandEntryDialog(wxWindow* parent, const wxString& title, const wxString* rows,
                                             std::int32_t row_count)
    : PropertyDialog(parent, title, command_dialog_style()), rows_(rows), row_count_(std::max(row_count, 0)) {
    parameter_ = new zovButton(panel(), tr("set parameter"), 80, 20, wxID_ANY);
    text_ = new zovTextCtrl(panel(), -1, -1, wxID_ANY, wxTE_CENTRE);
    // The list box copies the strings. A negative row count was raised to 0 above and gives an
    // empty list.
    rows_list_ = new wxListBox(panel(), wxID_ANY, wxDefaultPosition, wxDefaultSize, row_count_, rows_, 0,
                               wxDefaultValidator, "listBox");

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(parameter_, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    top->Add(text_, 3, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    panel_sizer()->Add(top, 1, wxEXPAND | wxTOP | wxBOTTOM, 5);
    panel_sizer()->AddSpacer(10);
    // The list's share of the height grows with its rows: 33 rows give a proportion of 16, 9 rows
    // give 4. With 0 or 1 row the integer division gives 0, and the list keeps its minimum height.
    panel_sizer()->Add(rows_list_, row_count_ / 2, wxEXPAND | wxLEFT | wxRIGHT, 5);
    finish_layout();

    rows_list_->Bind(wxEVT_LISTBOX, &zovCommandEntryDialog::on_row_selected, this);
    parameter_->Bind(wxEVT_BUTTON, &zovCommandEntryDialog::on_set_parameter, this);
}

// Takes the record by value and sets the kind on that copy, so the caller sees no change until it
// asks for the command. Call it before showing the dialog, as it fills the text and the selection.
void zovCommandEntryDialog::set_command(CommandRecord record, std::uint32_t kind) {
    command_ = with_kind(record, kind);
    text_->ChangeValue(field_to_wx(command_.file));
    // A negative row means that no row fits the code word, and the list starts without a
    // selection.
    const std::int32_t row = preselected_row(command_.code_word, row_count_);
    if (row >= 0) rows_list_->SetSelection(row);  // sends no event: the number stays until a choice
}

void zovCommandEntryDialog::compose_command_text() {
    // The zov:: prefix is needed because the member function of the same name hides the free one.
    // Without a selection GetSelection() returns wxNOT_FOUND, which is -1, and the free function
    // receives that.
    command_ = zov::compose_command_text(command_, rows_list_->GetSelection());
    text_->ChangeValue(field_to_wx(command_.file));
}

void zovCommandEntryDialog::on_row_selected(wxCommandEvent&) { compose_command_text(); }

void zovCommandEntryDialog::on_set_parameter(wxCommandEvent&) {
    // The parameter dialog stands beside this one, over the same parent.
    ComParaEntryDialog parameters(GetParent(), tr("set parameter"), command_);
    // The parameter dialog gets command_ as the last row choice left it, because its layout
    // depends on the code word. After a cancel command_ stays as it was, and the text is composed
    // again from the same values.
    if (parameters.ShowModal() == wxID_OK) command_ = parameters.get_command();
    compose_command_text();
}

// Composes once more on confirmation, since a preselected row sent no event and may not have gone
// into the command yet.
void zovCommandEntryDialog::accept() { compose_command_text(); }

// ---- the parameter dialog ----

ComParaEntryDialog::ComParaEntryDialog(wxWindow* parent, const wxString& title, CommandRecord record)
    : PropertyDialog(parent, title, command_dialog_style()), command_(record),
      layout_(parameter_layout(record.code_word)) {
    // The layout was fixed from the code word in the initialiser list and is not chosen again
    // while the dialog lives. The builders read their start values from command_, so the copy has
    // to be in place first.
    build_parameter_fields();
    finish_layout();
}

// For the layouts with fixed controls, which show their numbers in decimal. build_number_fields
// takes the format from its field table instead.
zovTextCtrl* ComParaEntryDialog::number_field(std::uint32_t value, int width, int height) {
    auto* f = new zovTextCtrl(panel(), width, height, wxID_ANY, wxTE_CENTRE);
    f->ChangeValue(write_parameter(value, FieldFormat::Decimal));
    return f;
}

// Creates the path controls but does not place them. Layouts with a path must call this before
// they put path_ and the three buttons into a sizer.
void ComParaEntryDialog::make_path_controls() {
    path_ = new zovTextCtrl(panel(), 320, 20, wxID_ANY, wxTE_CENTRE);
    path_->ChangeValue(field_to_wx(command_.file));
    get_file_ = new zovButton(panel(), tr("get file"), 80, 20, wxID_ANY);
    relative_ = new zovButton(panel(), tr("set relative"), 80, 20, wxID_ANY);
    absolute_ = new zovButton(panel(), tr("set absolute"), 80, 20, wxID_ANY);
    get_file_->Bind(wxEVT_BUTTON, &ComParaEntryDialog::on_get_file, this);
    relative_->Bind(wxEVT_BUTTON, &ComParaEntryDialog::on_set_relative, this);
    absolute_->Bind(wxEVT_BUTTON, &ComParaEntryDialog::on_set_absolute, this);
    // The external layout browses for external files from the functions folder. The other two
    // layouts with a path, ZovFile and StartProgram, look for zov files from the examples folder.
    const bool external = layout_ == ParameterLayout::External;
    file_dialog_ = external ? external_file_dialog() : zov_file_dialog();
    start_folder_ = folder_of(external ? SettingsFolder::Functions : SettingsFolder::Examples);
    default_file_ = field_to_wx(command_.file);
}

// Fills rows 0 and 1 of a three-column grid, so a caller adds its own rows from row 2 on, as the
// external layout does.
void ComParaEntryDialog::build_file_rows(wxGridBagSizer* grid) {
    const int flags = wxEXPAND | wxALIGN_CENTER_VERTICAL;
    grid->Add(path_, wxGBPosition(0, 0), wxGBSpan(1, 3), flags);
    grid->Add(relative_, wxGBPosition(1, 0), wxDefaultSpan, flags);
    grid->Add(absolute_, wxGBPosition(1, 1), wxDefaultSpan, flags);
    grid->Add(get_file_, wxGBPosition(1, 2), wxDefaultSpan, flags);
}

void ComParaEntryDialog::build_number_fields() {
    const ParameterFields f = parameter_fields(command_.code_word);
    std::array<zovLabel*, 4> labels{};
    // The label is copied into a std::string because tr() needs a NUL-terminated string.
    for (int i = 0; i < f.count; ++i)
        labels[static_cast<std::size_t>(i)] =
            new zovLabel(panel(), tr(std::string(f.fields[static_cast<std::size_t>(i)].label).c_str()), wxBORDER_NONE);
    // Slot k shows parameter k + 1, so fields_[0] belongs to p1 and fields_[3] to p4. The field
    // count must not exceed 4, the size of this array and of labels.
    const std::uint32_t words[] = {command_.p1, command_.p2, command_.p3, command_.p4};
    for (int i = 0; i < f.count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        fields_[k] = new zovTextCtrl(panel(), 20, 20, wxID_ANY, wxTE_CENTRE);
        fields_[k]->ChangeValue(write_parameter(words[k], f.fields[k].format));
    }
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    for (int i = 0; i < f.count; ++i) {
        grid->Add(labels[static_cast<std::size_t>(i)], 1, wxEXPAND);
        grid->Add(fields_[static_cast<std::size_t>(i)], 1, wxEXPAND);
        grid->AddGrowableRow(static_cast<std::size_t>(i));
    }
    grid->AddGrowableCol(0);
    grid->AddGrowableCol(1);
    panel_sizer()->Add(grid, 1, wxEXPAND);
}

// Creates only the controls its layout needs. input() and the handlers for the path therefore test
// for null pointers instead of asking for the layout again.
void ComParaEntryDialog::build_parameter_fields() {
    switch (layout_) {
        case ParameterLayout::NumberFields: build_number_fields(); break;
        case ParameterLayout::ZovFile: {
            make_path_controls();
            auto* grid = new wxGridBagSizer(5, 5);
            grid->SetEmptyCellSize(wxSize(80, 15));
            build_file_rows(grid);
            for (int c = 0; c < 3; ++c) grid->AddGrowableCol(static_cast<std::size_t>(c));
            for (int r = 0; r < 2; ++r) grid->AddGrowableRow(static_cast<std::size_t>(r));
            panel_sizer()->Add(grid, 1, wxEXPAND);
            break;
        }
        case ParameterLayout::ExitProcess: {
            fields_[0] = number_field(command_.p1, -1, -1);
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            row->Add(new zovLabel(panel(), tr("process number"), wxBORDER_NONE), 1, wxEXPAND | wxALL, 5);
            row->Add(fields_[0], 1, wxEXPAND | wxALL, 5);
            panel_sizer()->Add(row, 1, wxEXPAND);
            break;
        }
        case ParameterLayout::StartProgram: {
            make_path_controls();
            // The slots keep the numbering of the parameters: p1 in slot 0, p3 in slot 2 and p4 in
            // slot 3. Slot 1 stays unused here because p2 is shown by the open mode boxes.
            fields_[0] = number_field(command_.p1, 30, 20);
            fields_[2] = number_field(command_.p3, 30, 20);
            fields_[3] = number_field(command_.p4, 30, 20);
            // The order matters twice: open_mode_box() finds a box by its distance from kAtCursor,
            // and input() passes the ticks on by position.
            const std::pair<int, const char*> box_labels[] = {{OpenModeId::kAtCursor, "at cursor position"},
                                                              {OpenModeId::kCentre, "center of App."},
                                                              {OpenModeId::kOffset, "x/y offset to App."},
                                                              {OpenModeId::kFrameless, "frameless"}};
            for (std::size_t i = 0; i < boxes_.size(); ++i) {
                boxes_[i] = new wxCheckBox(panel(), box_labels[i].first, tr(box_labels[i].second), wxDefaultPosition,
                                           wxDefaultSize, 0, wxDefaultValidator, "check");
                // Only the first three boxes exclude one another. Frameless gets no handler and
                // can be combined with whichever of them is ticked.
                if (i < 3) boxes_[i]->Bind(wxEVT_CHECKBOX, &ComParaEntryDialog::on_open_mode_clicked, this);
            }
            const OpenModeBoxes state = open_mode_boxes(command_.p2);
            boxes_[0]->SetValue(state.at_cursor);
            boxes_[1]->SetValue(state.centre);
            boxes_[2]->SetValue(state.offset);
            boxes_[3]->SetValue(state.frameless);

            auto* column = new wxFlexGridSizer(1, 5, 5);
            column->Add(path_, 1, wxEXPAND | wxALL, 1);
            auto* buttons = new wxFlexGridSizer(3, 5, 5);
            // With three columns the buttons fill the first row, and the process number's label
            // and field start the second.
            for (wxWindow* w : std::initializer_list<wxWindow*>{
                     get_file_, relative_, absolute_, new zovLabel(panel(), tr("process number"), wxBORDER_NONE),
                     fields_[0]})
                buttons->Add(w, 1, wxEXPAND);
            column->Add(buttons, 1, wxEXPAND | wxTOP | wxBOTTOM, 5);
            auto* captions = new wxBoxSizer(wxHORIZONTAL);
            captions->Add(new zovLabel(panel(), tr("window open mode"), wxBORDER_NONE), 1, wxEXPAND | wxALL, 5);
            captions->Add(new zovLabel(panel(), tr("window offset"), wxBORDER_NONE), 1, wxEXPAND | wxALL, 5);
            column->Add(captions, 1, wxEXPAND | wxTOP | wxBOTTOM, 5);
            auto* modes = new wxBoxSizer(wxVERTICAL);
            // Shown in reverse order, with the offset box on top, so that it stands beside the two
            // offset fields.
            for (std::size_t i : {2u, 1u, 0u}) modes->Add(boxes_[i], 1, wxEXPAND | wxALL, 1);
            auto* offsets = new wxBoxSizer(wxHORIZONTAL);
            offsets->Add(fields_[2], 1, wxEXPAND | wxALL, 5);
            offsets->Add(fields_[3], 1, wxEXPAND | wxALL, 5);
            auto* right = new wxBoxSizer(wxVERTICAL);
            right->Add(offsets, 1, wxEXPAND | wxALL, 1);
            right->Add(boxes_[3], 1, wxEXPAND | wxALL, 1);
            auto* bottom = new wxBoxSizer(wxHORIZONTAL);
            bottom->Add(modes, 1, wxEXPAND | wxALL, 1);
            bottom->Add(right, 1, wxEXPAND | wxALL, 1);
            column->Add(bottom, 1, wxEXPAND | wxALL, 1);
            column->AddGrowableCol(0);
            for (std::size_t r = 0; r < 4; ++r) column->AddGrowableRow(r);
            panel_sizer()->Add(column, 1, wxEXPAND);
            break;
        }
        case ParameterLayout::External: {
            make_path_controls();
            parameter_string_ = new zovTextCtrl(panel(), 320, 20, wxID_ANY, wxTE_CENTRE);
            parameter_string_->ChangeValue(field_to_wx(command_.text));
            fields_[0] = number_field(command_.p1, 320, 20);
            auto* grid = new wxGridBagSizer(5, 5);
            // Occupies rows 0 and 1. The parameter string and the process number follow in rows 2
            // and 3, which is why four rows are made growable below.
            build_file_rows(grid);
            const int flags = wxEXPAND | wxALIGN_CENTER_VERTICAL;
            grid->Add(new zovLabel(panel(), tr("parameter string"), wxBORDER_NONE), wxGBPosition(2, 0), wxDefaultSpan, flags);
            grid->Add(parameter_string_, wxGBPosition(2, 1), wxGBSpan(1, 2), flags);
            grid->Add(new zovLabel(panel(), tr("process number"), wxBORDER_NONE), wxGBPosition(3, 0), wxDefaultSpan, flags);
            grid->Add(fields_[0], wxGBPosition(3, 1), wxGBSpan(1, 2), flags);
            for (int c = 0; c < 3; ++c) grid->AddGrowableCol(static_cast<std::size_t>(c));
            for (int r = 0; r < 4; ++r) grid->AddGrowableRow(static_cast<std::size_t>(r));
            panel_sizer()->Add(grid, 1, wxEXPAND);
            break;
        }
        case ParameterLayout::Empty: break;
    }
}

// Accepts the ids from kAtCursor to kFrameless and returns nullptr for others. Within the range
// the result is still null when the layout has no open mode boxes.
wxCheckBox* ComParaEntryDialog::open_mode_box(int id) const {
    if (id < OpenModeId::kAtCursor || id > OpenModeId::kFrameless) return nullptr;
    return boxes_[static_cast<std::size_t>(id - OpenModeId::kAtCursor)];
}

// Reads whatever controls the layout created. A missing field leaves its entry at the default of
// ParameterInput, and a missing box counts as not ticked.
ParameterInput ComParaEntryDialog::input() const {
    ParameterInput in;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i]) in.fields[i] = fields_[i]->GetValue();
    if (path_) in.path = path_->GetValue();
    if (parameter_string_) in.parameter_string = parameter_string_->GetValue();
    const auto ticked = [&](std::size_t i) { return boxes_[i] && boxes_[i]->GetValue(); };
    in.boxes = {ticked(0), ticked(1), ticked(2), ticked(3)};
    return in;
}

// Merges into the existing command, not a blank one, so apply_parameters also has the values this
// layout shows no control for.
void ComParaEntryDialog::accept() { command_ = apply_parameters(command_, input()); }

void ComParaEntryDialog::on_get_file(wxCommandEvent&) {
    if (!path_) return;
    FileRequest request;
    request.parent = this;
    request.message = wxGetTranslation(file_dialog_.title);
    // Folder and file name are those stored when the controls were made. A path typed since then
    // does not move the starting point.
    request.folder = start_folder_;
    request.file = default_file_;
    request.filter = file_dialog_.wildcard;
    request.filter_index = file_dialog_.filter_index;
    // The request holds only a pointer to the font, which stays owned by the settings. Without a
    // valid font the request keeps its default.
    if (const EditorSettings* s = editor_settings(); s && s->tool_font.IsOk()) request.font = &s->tool_font;
    // Declared outside the test below because chooser may point to it until choose_open returns.
    // It is used only when the editor objects supply no chooser.
    FileDialogChooser own;
    FileChooser* chooser = editor_objects().chooser;
    if (!chooser) chooser = &own;
    // Without a chosen file the path field keeps its text.
    if (const std::optional<ChosenFile> chosen = chooser->choose_open(request)) path_->ChangeValue(chosen->path);
}

void ComParaEntryDialog::on_set_relative(wxCommandEvent&) {
    if (!path_) return;
    // The working directory is read at the click, so the result depends on where the process
    // stands at that moment. Path and directory both go through UTF-8, which keeps characters
    // outside ASCII intact.
    const std::string cwd(wxGetCwd().utf8_str());
    path_->ChangeValue(wxString::FromUTF8(relative_path(std::string(path_->GetValue().utf8_str()), cwd)));
}

void ComParaEntryDialog::on_set_absolute(wxCommandEvent&) {
    if (!path_) return;
    const std::string cwd(wxGetCwd().utf8_str());
    // Works on the text in the field, not on the command. The command takes over the path only in
    // accept().
    path_->ChangeValue(wxString::FromUTF8(absolute_path(std::string(path_->GetValue().utf8_str()), cwd)));
}

void ComParaEntryDialog::on_open_mode_clicked(wxCommandEvent& event) {
    // Ticks the clicked box and clears the other two. A click on the ticked box would clear it,
    // but this sets it again, so after a click exactly one of the three is ticked.
    for (std::size_t i = 0; i < 3; ++i) boxes_[i]->SetValue(boxes_[i]->GetId() == event.GetId());
}

}  // namespace zov
