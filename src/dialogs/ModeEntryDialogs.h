// The three mode dialogs: one check box per property of a window's, key's or object's mode word and a
// spin for the frame-width field, every change previewed with the rebuilt word. The rules live in
// ModeDialogModel; the dialogs show its boxes and pass the clicks on.
//
// Calling order: construct, set_mode, ShowModal, and after wxID_OK get_mode.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/checkbox.h>
#include <wx/spinctrl.h>

#include "dialogs/ModeDialogModel.h"
#include "dialogs/PropertyDialog.h"

namespace zov {

class ModeEntryDialog : public PropertyDialog {
public:
    std::uint32_t get_mode() const { return model_.mode(); }

    // The box of the reading order's index (ModeDialogModel::find names them).
    wxCheckBox* box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
    wxCheckBox* box(std::string_view label) const { return box(model_.find(label)); }
    wxSpinCtrl* spin() const { return spin_; }
    const ModeDialogModel& model() const { return model_; }

protected:
    ModeEntryDialog(wxWindow* parent, const wxString& title, ModeDialogKind kind);
    void load(std::uint32_t word, std::int32_t object_kind);

private:
    void show_boxes();
    void on_check(wxCommandEvent& event);
    void on_frame_width(wxSpinEvent& event);

    ModeDialogModel model_;
    std::vector<wxCheckBox*> boxes_;
    wxSpinCtrl* spin_ = nullptr;
};

}  // namespace zov

class zovWinModeEntryDialog : public zov::ModeEntryDialog {
public:
    zovWinModeEntryDialog(wxWindow* parent, const wxString& title);
    ~zovWinModeEntryDialog() override = default;
    void set_mode(std::uint32_t word) { load(word, 0); }
};

class zovKeyModeEntryDialog : public zov::ModeEntryDialog {
public:
    zovKeyModeEntryDialog(wxWindow* parent, const wxString& title);
    ~zovKeyModeEntryDialog() override = default;
    void set_mode(std::uint32_t word) { load(word, 0); }
};

class zovObjModeEntryDialog : public zov::ModeEntryDialog {
public:
    zovObjModeEntryDialog(wxWindow* parent, const wxString& title);
    ~zovObjModeEntryDialog() override = default;
    // Greys the boxes that do not apply to the kind.
    void set_mode(std::uint32_t word, std::int32_t kind) { load(word, kind); }
};
