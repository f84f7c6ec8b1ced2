// The frame every property dialog stands on: a grey modal dialog in the tool font with a panel of
// controls above the OK/Cancel row, filled by its set operation before it is shown and read by its get
// operation after OK. While it is open it changes the document only through the preview.
//
// A dialog builds itself in three moves: the frame's constructor (dialog, colour, font, the panel and
// its sizer), its own controls added to panel(), then finish_layout() (the panel into the dialog, the
// button row, fit, centre, the OK handler). The few dialogs that differ from the frame say so in
// their PropertyDialogStyle.
#pragma once

#include <cstdint>

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "ZovClasses/zovWidgets.h"
#include "editor/EditPreview.h"

namespace zov {

struct PropertyDialogStyle {
    bool resizable = true;     // false: wxDEFAULT_DIALOG_STYLE without a resizable border
    bool tool_font = true;     // false: the dialog keeps the toolkit's font (its panel still has the tool font)
    int panel_proportion = 0;  // 1: the panel takes the height the dialog is given
    bool button_row = true;    // false: the dialog adds its own OK/Cancel rows
    bool button_row_top_border = true;  // false: the OK/Cancel row sits right below the panel
};

// Sunken border and centred text, given at creation: GTK ignores a style changed afterwards.
inline constexpr long kValueFieldStyle = long{wxBORDER_SUNKEN} | long{wxTE_CENTRE} | long{wxTE_WORDWRAP};

class PropertyDialog : public wxDialog {
public:
    ~PropertyDialog() override = default;

    // The preview this dialog writes through; the process's (edit_preview()) unless set. nullptr: none.
    void set_preview(EditPreview* preview) { preview_ = preview; }
    EditPreview* preview() const { return preview_; }

protected:
    // The title comes translated from the opener.
    PropertyDialog(wxWindow* parent, const wxString& title, PropertyDialogStyle style = {});

    zovPanel* panel() const { return panel_; }
    wxBoxSizer* panel_sizer() const { return panel_sizer_; }

    // An item of the panel: proportion 0, wxEXPAND | wxLEFT | wxRIGHT, border 5.
    void add_item(wxWindow* item);
    void add_item(wxSizer* item);
    void add_space(int pixels);

    // The panel into the dialog's sizer, the OK/Cancel row below it, the dialog fitted to its contents
    // and centred horizontally over its parent, OK bound to on_ok.
    void finish_layout();

    // A one-line value field of the panel: empty, named "text", kValueFieldStyle.
    wxTextCtrl* make_value_field(long extra_style = 0);

    // The OK button: accept() first (a dialog that parses a field or stores into a table does so
    // there), then the dialog ends with wxID_OK. No validators run.
    virtual void accept() {}

    // The live preview; nothing without a preview.
    void preview_value(std::int32_t value);
    void preview_text(const wxString& text, std::uint32_t mode);

private:
    void on_ok(wxCommandEvent& event);

    PropertyDialogStyle style_;
    wxBoxSizer* sizer_ = nullptr;
    zovPanel* panel_ = nullptr;
    wxBoxSizer* panel_sizer_ = nullptr;
    EditPreview* preview_ = nullptr;
};

}  // namespace zov
