// The key text dialog and the three dialogs its set button opens. zovKeyTextDialog edits a key's text
// with the text kind of its mode word (text, picture file, shared text number, data format, time
// format; "digital number" beside them); zovTextIndexDialog picks one of the twenty shared texts,
// zovKeyTimeDialog one of the time formats, zovKeyDFormatDialog composes a data format text with the
// float bit. The decisions live in KeyTextModels; every kind change and every composed text is
// previewed on the key under edit.
//
// Calling order of each: construct, set (set_text_mode / parse_format), ShowModal, and after wxID_OK
// get_text (and get_mode).
#pragma once

#include <array>
#include <cstdint>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "dialogs/KeyTextModels.h"
#include "dialogs/PropertyDialog.h"
#include "engine/FileChooser.h"

class zovTextIndexDialog : public zov::PropertyDialog {
public:
    zovTextIndexDialog(wxWindow* parent, const wxString& title);
    ~zovTextIndexDialog() override = default;

    // The text into the field; the spin shows its reading, held to 0..19.
    void set_text_mode(const wxString& text, std::uint32_t mode);
    wxString get_text() const;

    wxTextCtrl* field() const { return field_; }
    wxSpinCtrl* spin() const { return spin_; }

private:
    wxTextCtrl* field_;
    wxSpinCtrl* spin_;
    std::uint32_t mode_ = 0;
};

class zovKeyTimeDialog : public zov::PropertyDialog {
public:
    zovKeyTimeDialog(wxWindow* parent, const wxString& title);
    ~zovKeyTimeDialog() override = default;

    // The text into the field and the combo box's text, also when it is none of the formats.
    void set_text_mode(const wxString& text, std::uint32_t mode);
    wxString get_text() const { return combo_->GetValue(); }

    wxTextCtrl* field() const { return field_; }
    wxComboBox* combo() const { return combo_; }

private:
    void on_select(wxCommandEvent& event);

    wxTextCtrl* field_;
    wxComboBox* combo_;
    std::uint32_t mode_ = 0;
};

class zovKeyDFormatDialog : public zov::PropertyDialog {
public:
    zovKeyDFormatDialog(wxWindow* parent, const wxString& title);
    ~zovKeyDFormatDialog() override = default;

    // Reads a data format text into the controls, composes it again and previews it.
    void parse_format(const wxString& text, std::uint32_t mode);
    wxString get_text() const { return format_->GetValue(); }
    std::uint32_t get_mode() const { return model_.mode(); }

    wxTextCtrl* format_field() const { return format_; }
    wxTextCtrl* prefix_field() const { return prefix_; }
    wxTextCtrl* postfix_field() const { return postfix_; }
    wxCheckBox* integer_box() const { return integer_; }
    wxCheckBox* float_box() const { return float_; }
    wxCheckBox* dezimal_box() const { return dezimal_; }
    wxCheckBox* hex_box() const { return hex_; }
    wxCheckBox* leading_zero_box() const { return leading_zero_; }
    wxSpinCtrl* index_spin() const { return index_spin_; }
    wxSpinCtrl* digits_spin() const { return digits_spin_; }
    wxSpinCtrl* behind_spin() const { return behind_spin_; }

private:
    void on_type_check(wxCommandEvent& event);
    void on_index(wxSpinEvent& event);
    void on_digits(wxSpinEvent& event);
    void on_behind(wxSpinEvent& event);
    // The controls from the model, then the preview.
    void show();

    zov::DataFormatModel model_;
    wxTextCtrl* format_;
    wxTextCtrl* prefix_ = nullptr;
    wxTextCtrl* postfix_ = nullptr;
    wxCheckBox* integer_ = nullptr;
    wxCheckBox* float_ = nullptr;
    wxCheckBox* dezimal_ = nullptr;
    wxCheckBox* hex_ = nullptr;
    wxCheckBox* leading_zero_ = nullptr;
    wxSpinCtrl* index_spin_ = nullptr;
    wxSpinCtrl* digits_spin_ = nullptr;
    wxSpinCtrl* behind_spin_ = nullptr;
};

class zovKeyTextDialog : public zov::PropertyDialog {
public:
    zovKeyTextDialog(wxWindow* parent, const wxString& title);
    ~zovKeyTextDialog() override = default;

    void set_text_mode(const wxString& text, std::uint32_t mode);
    wxString get_text() const { return field_->GetValue(); }
    std::uint32_t get_mode() const { return model_.mode(); }

    // Where "select file" asks for the file; the toolkit's open dialog unless set.
    void set_chooser(zov::FileChooser* chooser) { chooser_ = chooser ? chooser : &own_chooser_; }

    wxTextCtrl* field() const { return field_; }
    // The kind box with its id (2092..2099).
    wxCheckBox* box(int id) const;
    wxButton* set_button() const { return set_; }
    wxButton* relative_button() const { return relative_; }
    wxButton* absolute_button() const { return absolute_; }
    const zov::KeyTextModel& model() const { return model_; }

private:
    void update_kind();
    void on_kind_check(wxCommandEvent& event);
    void on_set_button(wxCommandEvent& event);
    void on_set_relative(wxCommandEvent& event);
    void on_set_absolute(wxCommandEvent& event);

    zov::KeyTextModel model_;
    wxTextCtrl* field_;
    std::array<wxCheckBox*, 8> boxes_{};  // ids 2092..2099
    wxButton* set_ = nullptr;
    wxButton* relative_ = nullptr;
    wxButton* absolute_ = nullptr;
    wxString chosen_path_;
    zov::FileDialogChooser own_chooser_;
    zov::FileChooser* chooser_ = &own_chooser_;
};
