// The object value dialog: the kind-dependent values of the current object of a document (scale
// limits of instruments, offset and span of sliders and bars, grid and set-up link of diagrams, the
// data index of every kind) on one page chosen by the object's kind.
//
// It has no set or get operation: it copies its controls into the live object itself, once when it has
// been built, on every spin or radio change (then the drawing redraws), on a page button and on OK.
// Typed text takes effect only at the next of these. Its opener keeps the before-image and restores it
// on Cancel.
#pragma once

#include <cstdint>
#include <memory>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "dialogs/ObjValueModel.h"
#include "dialogs/ObjValuePages.h"
#include "dialogs/PropertyDialog.h"
#include "document/AppData.h"
#include "document/UserPrompt.h"

namespace zov::ObjValueIds {
inline constexpr int kField = 2077;      // every text field, spin and radio button of every page
inline constexpr int kSetScale = 2078;   // "set scale" of the instrument pages
inline constexpr int kSetIni = 2081;     // "set ini", "edit ini", "del ini" of diagrams, oscilloscope, display
inline constexpr int kEditIni = 2082;
inline constexpr int kDelIni = 2083;
inline constexpr int kSetLogicIni = 2084;  // the same three of the logic scope
inline constexpr int kEditLogicIni = 2085;
inline constexpr int kDelLogicIni = 2086;
}  // namespace zov::ObjValueIds

class zovObjValueEntryDialog : public zov::PropertyDialog {
public:
    // doc: whose current object is edited; nullptr: the process's document A.
    zovObjValueEntryDialog(wxWindow* parent, const wxString& title, zov::AppData* doc = nullptr);
    ~zovObjValueEntryDialog() override;

    // The page's controls into the current object, by kind; nothing for a kind outside 1..13 or when
    // the current object index names no object.
    void apply_values();

    zov::AppData& document() const { return doc_; }
    // The current object, nullptr when the current object index lies outside 1..object count.
    zov::ObjectRecord* object() const;
    zov::ObjValuePageKind page_kind() const { return page_kind_; }

    // Where the pages of other files build (ObjValuePages.h).
    zovPanel* page_panel() const { return panel(); }
    wxBoxSizer* page_sizer() const { return panel_sizer(); }

    // The controls of the instrument and slider pages; nullptr where the page has none.
    wxTextCtrl* minimum_text() const { return minimum_; }
    wxTextCtrl* maximum_text() const { return maximum_; }
    wxTextCtrl* interval_text() const { return interval_; }
    wxTextCtrl* data_index_text() const { return data_index_; }
    wxTextCtrl* offset_text() const { return offset_; }
    wxSpinCtrl* steps_spin() const { return steps_; }
    wxSpinCtrl* angle_spin() const { return angle_; }
    wxRadioButton* first_form() const { return form1_; }
    wxRadioButton* second_form() const { return form2_; }
    wxButton* set_scale_button() const { return set_scale_; }

    // Where a typed value held to its data-file column is explained; none: held without a word.
    void set_prompt(zov::UserPrompt* prompt) { prompt_ = prompt; }

private:
    void say_held(const zov::ColumnHold& hold);
    void build_instrument_page();
    void build_linear_instrument_page();
    void build_instruments(bool with_angle);
    void build_slider_page();
    void build_empty_page();

    void accept() override;  // OK: apply, then the frame ends with wxID_OK
    void on_change(wxCommandEvent& event);
    void on_set_scale(wxCommandEvent& event);

    zov::AppData& doc_;
    zov::ObjValuePageKind page_kind_;
    zov::UserPrompt* prompt_ = nullptr;
    std::unique_ptr<zov::ObjValuePage> hooked_;

    wxTextCtrl* minimum_ = nullptr;
    wxTextCtrl* maximum_ = nullptr;
    wxSpinCtrl* angle_ = nullptr;
    wxTextCtrl* offset_ = nullptr;
    wxSpinCtrl* steps_ = nullptr;
    wxTextCtrl* interval_ = nullptr;
    wxTextCtrl* data_index_ = nullptr;
    wxRadioButton* form1_ = nullptr;
    wxRadioButton* form2_ = nullptr;
    wxButton* set_scale_ = nullptr;
};
