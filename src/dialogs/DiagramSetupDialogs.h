// The two set-up dialogs of diagrams and scopes: the twenty set-up words of the current value record
// (trigger, time base, trigger level, cursor, channel values and colours) that the run engine copies
// into the shared variables from the record's data index on. zovObjIniEntryDialog serves the
// four-channel kinds (diagrams, oscilloscope, graphic display), zovObjIniLoEntryDialog the logic scope.
//
// They load the record when built and store it on OK; Cancel leaves it untouched. No live preview.
// What they show and store is DiagramSetupModel's.
#pragma once

#include <array>
#include <cstdint>

#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/textctrl.h>

#include "dialogs/DiagramSetupModel.h"
#include "dialogs/PropertyDialog.h"
#include "document/AppData.h"

namespace zov {

// What both dialogs share: the frame, the first row, loading and storing.
class DiagramSetupDialog : public PropertyDialog {
public:
    static constexpr int kFieldId = 2077;

    wxCheckBox* box(int b) const { return boxes_[static_cast<std::size_t>(b)]; }
    // The value field of a word, nullptr for a colour word.
    wxTextCtrl* field(int word) const { return fields_[static_cast<std::size_t>(word)]; }
    // The colour picker of a colour word, nullptr for a value word.
    wxColourPickerCtrl* picker(int word) const { return pickers_[static_cast<std::size_t>(word)]; }
    // The label or variable number beside a word's control.
    wxWindow* label(int word) const { return labels_[static_cast<std::size_t>(word)]; }

    // The controls from the current value record, and back into it.
    void load_setup();
    void store_setup();

protected:
    DiagramSetupDialog(wxWindow* parent, const wxString& title, AppData* doc, SetupDialogKind kind);

    // The sunken panel that carries every control, and its sizer.
    zovPanel* controls() const { return sunken_; }
    wxBoxSizer* controls_sizer() const { return sunken_sizer_; }

    // The header, "disable", "continous" and the "trigger" box with the other three, as the first row.
    void build_first_row(const int (&box_ids)[kTriggerBoxCount], bool centre_vertically);
    wxTextCtrl* make_field(wxWindow* parent, int word, int width);
    wxColourPickerCtrl* make_picker(wxWindow* parent, int word);
    wxStaticText* make_label(wxWindow* parent, int word, const wxString& text);
    // The enabling of the kind and display word, then the record into the controls; ends the constructor.
    void finish();

    std::int32_t data_index() const { return data_index_; }

private:
    void accept() override;

    AppData& doc_;
    SetupDialogKind kind_;
    std::int32_t object_kind_ = 0;
    std::int32_t display_word_ = 0;
    std::int32_t data_index_ = 0;
    zovPanel* sunken_ = nullptr;
    wxBoxSizer* sunken_sizer_ = nullptr;
    std::array<wxCheckBox*, kTriggerBoxCount> boxes_{};
    std::array<wxTextCtrl*, kSetupValueCount> fields_{};
    std::array<wxColourPickerCtrl*, kSetupValueCount> pickers_{};
    std::array<wxWindow*, kSetupValueCount> labels_{};
};

}  // namespace zov

// "Ini Diagram Entry" / "Edit Diagram Entry": trigger values and four channels of four words each.
class zovObjIniEntryDialog : public zov::DiagramSetupDialog {
public:
    // doc: whose current object and current value record; nullptr: the process's document A.
    zovObjIniEntryDialog(wxWindow* parent, const wxString& title, zov::AppData* doc = nullptr);
    ~zovObjIniEntryDialog() override = default;
};

// "Ini Logic Diagram Entry" / "Edit Logic Diagram Entry": eight values and twelve trace colours.
class zovObjIniLoEntryDialog : public zov::DiagramSetupDialog {
public:
    zovObjIniLoEntryDialog(wxWindow* parent, const wxString& title, zov::AppData* doc = nullptr);
    ~zovObjIniLoEntryDialog() override = default;
};
