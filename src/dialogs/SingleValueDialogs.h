// The three dialogs that edit one value without a preview: a number within a range on a spin
// (zovFifoEntryDialog, the fifo number of a window), one line of text (zovTextEntryDialog, names) and
// a signed integer typed as decimal text (zovValueEntryDialog, the numbers of an action).
//
// Each is constructed, set, shown and, only after wxID_OK, read by its opener.
#pragma once

#include <cstdint>

#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "dialogs/PropertyDialog.h"

class zovFifoEntryDialog : public zov::PropertyDialog {
public:
    zovFifoEntryDialog(wxWindow* parent, const wxString& title);
    ~zovFifoEntryDialog() override = default;

    // The range first, then the value brought into it. A range given upside down is taken as min..min.
    void set_value(int value, int min, int max);
    // The spin's value, within the range of set_value.
    int get_value() const;

    wxSpinCtrl* spin() const { return spin_; }

private:
    wxSpinCtrl* spin_;
    int min_ = 0;
    int max_ = 100;
};

class zovTextEntryDialog : public zov::PropertyDialog {
public:
    zovTextEntryDialog(wxWindow* parent, const wxString& title);
    ~zovTextEntryDialog() override = default;

    void set_text(const wxString& text);
    wxString get_text() const;

    wxTextCtrl* field() const { return field_; }

private:
    wxTextCtrl* field_;
};

class zovValueEntryDialog : public zov::PropertyDialog {
public:
    zovValueEntryDialog(wxWindow* parent, const wxString& title);
    ~zovValueEntryDialog() override = default;

    // Shows the value in decimal; it is also the result until OK reads a number.
    void set_value(std::int32_t value);
    // After OK: the number the field began with, or the value of set_value when it began with none or
    // held one beyond 32 bits.
    std::int32_t get_value() const { return value_; }

    wxTextCtrl* field() const { return field_; }

private:
    void accept() override;

    wxTextCtrl* field_;
    wxString text_;  // as set_value wrote it
    std::int32_t value_ = 0;
};
