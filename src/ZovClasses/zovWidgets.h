// The small widget classes that give the editor's panels and dialogs their look: grey panels in the
// tool font, buttons and text fields of a given size, static texts that size their panel.
#pragma once

#include <cstddef>

#include <wx/button.h>
#include <wx/colour.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace zov {

// The grey of every panel and dialog.
wxColour panel_grey();

// Holds the field to at most `max` characters from now on: a longer text that reaches it at once
// (pasted, or set from a record) is cut to its first `max` characters. The toolkit's own maximum
// length would drop such a text whole. A later call changes the limit.
void hold_text_length(wxTextCtrl& field, std::size_t max);

}  // namespace zov

class zovPanel : public wxPanel {
public:
    zovPanel(wxWindow* parent, long style);
    ~zovPanel() override = default;
};

class zovButton : public wxButton {
public:
    zovButton(wxWindow* parent, const wxString& label, int width, int height, wxWindowID id);
    ~zovButton() override = default;
};

class zovTextCtrl : public wxTextCtrl {
public:
    zovTextCtrl(wxWindow* parent, int width, int height, wxWindowID id, long style);
    ~zovTextCtrl() override = default;
};

// A grey panel holding a static text; the panel is never larger than the text.
class zovText : public wxPanel {
public:
    zovText(wxWindow* parent, const wxString& label, long style);
    ~zovText() override = default;

    wxStaticText* text() const { return text_; }

private:
    wxStaticText* text_;
};

// A grey panel of at least width x height holding a static text whose label can change.
class zovTextCell : public wxPanel {
public:
    zovTextCell(wxWindow* parent, const wxString& label, int width, int height, long style);
    ~zovTextCell() override = default;

    void set_label(const wxString& text);
    wxStaticText* text() const { return text_; }

private:
    wxStaticText* text_;
};

// A grey panel with an inner borderless panel carrying a static text, 5 pixels from the left and
// centred vertically.
class zovLabel : public wxPanel {
public:
    zovLabel(wxWindow* parent, const wxString& label, long style);
    ~zovLabel() override = default;

    // A new text; the label is then never larger than that text.
    void set_label(const wxString& text);

    wxStaticText* text() const { return text_; }
    zovPanel* inner() const { return inner_; }

private:
    wxStaticText* text_;
    zovPanel* inner_;
};
