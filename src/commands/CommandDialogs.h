// The two modal dialogs that give a command its content. zovCommandEntryDialog: a list of the
// functions, system commands or conditions, the "set parameter" button and the file field; on every
// row choice, after the parameter dialog and on OK it composes the command's text (CommandText.h).
// ComParaEntryDialog: the parameters of one command, laid out by its kind and number
// (CommandParameters.h), with "get file", "set relative" and "set absolute" for commands that name a
// file, and the window-open-mode boxes of "start programm". Both work on their own copy of the record;
// the caller takes it back after OK.
#pragma once

#include <array>

#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/listbox.h>

#include "ZovClasses/zovWidgets.h"
#include "commands/CommandParameters.h"
#include "dialogs/PropertyDialog.h"
#include "document/Records.h"

namespace zov {

// Identifiers of the window-open-mode boxes.
namespace OpenModeId {
inline constexpr int kAtCursor = 2167;
inline constexpr int kCentre = 2168;
inline constexpr int kOffset = 2169;
inline constexpr int kFrameless = 2170;
}  // namespace OpenModeId

class zovCommandEntryDialog : public PropertyDialog {
public:
    // rows: the caller's array of row_count row texts; it must outlive the dialog.
    zovCommandEntryDialog(wxWindow* parent, const wxString& title, const wxString* rows, std::int32_t row_count);
    ~zovCommandEntryDialog() override = default;

    // The command with its kind bits replaced by kind; its row preselected (no composition yet).
    void set_command(CommandRecord record, std::uint32_t kind);
    CommandRecord get_command() const { return command_; }

    void on_row_selected(wxCommandEvent& event);
    void on_set_parameter(wxCommandEvent& event);
    // The list's selection becomes the number; the text and the file field are composed anew.
    void compose_command_text();

    wxListBox* row_list() const { return rows_list_; }
    zovTextCtrl* text_field() const { return text_; }
    zovButton* parameter_button() const { return parameter_; }

protected:
    void accept() override;  // OK: the composition, then the end with OK

private:
    const wxString* rows_;
    std::int32_t row_count_;
    wxListBox* rows_list_ = nullptr;
    zovTextCtrl* text_ = nullptr;
    zovButton* parameter_ = nullptr;
    CommandRecord command_{};
};

class ComParaEntryDialog : public PropertyDialog {
public:
    ComParaEntryDialog(wxWindow* parent, const wxString& title, CommandRecord record);
    ~ComParaEntryDialog() override = default;

    CommandRecord get_command() const { return command_; }

    // What the fields say now, as OK reads them.
    ParameterInput input() const;

    void on_get_file(wxCommandEvent& event);
    void on_set_relative(wxCommandEvent& event);
    void on_set_absolute(wxCommandEvent& event);
    void on_open_mode_clicked(wxCommandEvent& event);

    ParameterLayout layout() const { return layout_; }
    // Field i (0..3), the path field, the parameter string and the buttons; null when not built.
    zovTextCtrl* parameter_field(int i) const { return fields_.at(static_cast<std::size_t>(i)); }
    zovTextCtrl* path_field() const { return path_; }
    zovTextCtrl* parameter_string_field() const { return parameter_string_; }
    zovButton* get_file_button() const { return get_file_; }
    zovButton* relative_button() const { return relative_; }
    zovButton* absolute_button() const { return absolute_; }
    // The box 2167..2170; null when not built.
    wxCheckBox* open_mode_box(int id) const;

protected:
    void accept() override;  // OK: apply_parameters

private:
    void build_parameter_fields();
    void build_number_fields();
    void build_file_rows(wxGridBagSizer* grid);
    void make_path_controls();
    zovTextCtrl* number_field(std::uint32_t value, int width, int height);

    CommandRecord command_{};
    ParameterLayout layout_ = ParameterLayout::Empty;
    std::array<zovTextCtrl*, 4> fields_{};
    zovTextCtrl* path_ = nullptr;
    zovTextCtrl* parameter_string_ = nullptr;
    zovButton* get_file_ = nullptr;
    zovButton* relative_ = nullptr;
    zovButton* absolute_ = nullptr;
    std::array<wxCheckBox*, 4> boxes_{};
    // "get file": the dialog's settings, the default file as the record had it when this dialog opened.
    FileDialogSettings file_dialog_;
    wxString start_folder_;
    wxString default_file_;
};

}  // namespace zov
