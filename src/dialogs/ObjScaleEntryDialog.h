// The scale dialog of an instrument: which scale definition the current object uses and that
// definition's geometry (pointer, ticks, line, labels, pivot, offsets), with the object's tick pattern
// (the "Scala" forms), label size and style and label number format.
//
// It has no set or get operation: every change of a box, radio or spin other than the index stores all
// controls into the records at once and redraws; the typed text after the number is taken by the next
// store. The definitions are edited in place and shared by every instrument that uses them, so Cancel
// undoes nothing here; the value dialog's opener restores the object's own fields.
//
// Building its ninety controls takes longer than an opening may, so show_modal keeps the dialog of a
// parent hidden between openings and loads it anew at each one, as a new dialog is loaded; prepare
// builds that dialog ahead, so that even the first opening costs no more than a later one.
#pragma once

#include <array>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "dialogs/PropertyDialog.h"
#include "dialogs/ScaleDialogModel.h"
#include "document/AppData.h"

namespace zov::ScaleIds {
inline constexpr int kChange = 2017;  // the spins but the index, the radios and the text field
inline constexpr int kBox = 2087;     // every check box
}  // namespace zov::ScaleIds

class zovObjScaleEntryDialog : public zov::PropertyDialog {
public:
    // doc: whose current object is edited; nullptr: the process's document A.
    zovObjScaleEntryDialog(wxWindow* parent, const wxString& title, zov::AppData* doc = nullptr);
    ~zovObjScaleEntryDialog() override;

    // One opening on parent for the current object of doc: the dialog kept for that parent and
    // document, opened anew, else a new one that is kept. A dialog without a parent is not kept.
    static int show_modal(wxWindow* parent, const wxString& title, zov::AppData* doc = nullptr);
    // Builds the dialog show_modal keeps for parent and doc, hidden and not loaded (neither the document
    // nor the drawing is touched), unless it is kept already; that dialog, or nullptr without a parent.
    static zovObjScaleEntryDialog* prepare(wxWindow* parent, zov::AppData* doc = nullptr);

    // Every control from the definition the object's scale index selects and from the object.
    void load_scale();
    // Every control into the definition and the object, then a redraw.
    void store_scale();

    wxSpinCtrl* index_spin() const { return index_; }
    wxButton* new_button() const { return new_; }
    wxRadioButton* form(int i) const { return forms_[static_cast<std::size_t>(i)]; }
    wxCheckBox* lead_zero() const { return lead_zero_; }
    wxSpinCtrl* width_spin() const { return width_; }
    wxSpinCtrl* decimals_spin() const { return decimals_; }
    wxTextCtrl* postfix_text() const { return postfix_; }
    wxSpinCtrl* zoom_spin() const { return zoom_; }
    wxCheckBox* alt() const { return alt_; }
    wxCheckBox* bold() const { return bold_; }
    wxCheckBox* italic() const { return italic_; }
    // The box of flag bit i (0 "zeiger" .. 7 "last").
    wxCheckBox* flag_box(int bit) const { return flags_[static_cast<std::size_t>(bit)]; }
    // The spin of word w (1..17).
    wxSpinCtrl* word_spin(int word) const { return words_[static_cast<std::size_t>(word - 1)]; }

private:
    enum class Load { AtOnce, AtOpening };
    zovObjScaleEntryDialog(wxWindow* parent, const wxString& title, zov::AppData* doc, Load load);
    // The kept dialog for parent and doc; one kept for another (or going) is destroyed first.
    static zovObjScaleEntryDialog* kept_for(wxWindow* parent, zov::AppData& doc);

    // What every opening does last: the object's index brought into the table, the index range, the
    // controls loaded.
    void open_on_object();
    zov::ObjectRecord* object() const;
    int scale_index() const;
    zov::ScaleControls controls() const;

    void accept() override;  // OK: store, then the frame ends with wxID_OK
    void on_change(wxCommandEvent& event);
    void on_scale_index(wxSpinEvent& event);
    void on_new_scale(wxCommandEvent& event);

    zov::AppData& doc_;
    wxSpinCtrl* index_ = nullptr;
    wxButton* new_ = nullptr;
    std::array<wxRadioButton*, 4> forms_{};
    wxCheckBox* lead_zero_ = nullptr;
    wxSpinCtrl* width_ = nullptr;
    wxSpinCtrl* decimals_ = nullptr;
    wxTextCtrl* postfix_ = nullptr;
    wxSpinCtrl* zoom_ = nullptr;
    wxCheckBox* alt_ = nullptr;
    wxCheckBox* bold_ = nullptr;
    wxCheckBox* italic_ = nullptr;
    std::array<wxCheckBox*, 8> flags_{};
    std::array<wxSpinCtrl*, zov::kScaleWordSpins> words_{};
};
