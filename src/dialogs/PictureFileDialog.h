// The picture-file dialogs: a file name in a field with the kind boxes of the element's mode word
// (one radio group, plus independent boxes), "select file" through the file chooser, and the two path
// buttons. Every kind change and every chosen file is previewed with the text and the word. The
// decisions live in PictureFileModel; zovWinTextDialog is the window's background dialog on this base,
// zovObjTextDialog the object's picture dialog.
//
// Calling order: construct, set_text_mode, ShowModal, and after wxID_OK get_text and get_mode.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "dialogs/PictureFileModel.h"
#include "dialogs/PropertyDialog.h"
#include "engine/FileChooser.h"

namespace zov {

class PictureFileDialog : public PropertyDialog {
public:
    void set_text_mode(const wxString& text, std::uint32_t mode);
    wxString get_text() const { return field_->GetValue(); }
    std::uint32_t get_mode() const { return model_.mode(); }

    // Where "select file" asks for the file; the toolkit's open dialog unless set.
    void set_chooser(FileChooser* chooser) { chooser_ = chooser ? chooser : &own_chooser_; }

    wxTextCtrl* field() const { return field_; }
    wxCheckBox* box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
    wxCheckBox* box(std::string_view label) const { return box(model_.find(label)); }
    wxButton* select_button() const { return select_; }
    wxButton* relative_button() const { return relative_; }
    wxButton* absolute_button() const { return absolute_; }
    const PictureFileModel& model() const { return model_; }

protected:
    PictureFileDialog(wxWindow* parent, const wxString& title, const PictureDialogDesc& desc);

private:
    void update_kind();
    void on_kind_check(wxCommandEvent& event);
    void on_select_file(wxCommandEvent& event);
    void on_set_relative(wxCommandEvent& event);
    void on_set_absolute(wxCommandEvent& event);

    PictureFileModel model_;
    wxTextCtrl* field_;
    std::vector<wxCheckBox*> boxes_;
    wxButton* select_ = nullptr;
    wxButton* relative_ = nullptr;
    wxButton* absolute_ = nullptr;
    wxString chosen_path_;
    FileDialogChooser own_chooser_;
    FileChooser* chooser_ = &own_chooser_;
};

}  // namespace zov

class zovWinTextDialog : public zov::PictureFileDialog {
public:
    zovWinTextDialog(wxWindow* parent, const wxString& title);
    ~zovWinTextDialog() override = default;
};

class zovObjTextDialog : public zov::PictureFileDialog {
public:
    zovObjTextDialog(wxWindow* parent, const wxString& title);
    ~zovObjTextDialog() override = default;
};
