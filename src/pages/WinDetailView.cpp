/*
 * Lays out a frame of nine rows of controls and fills them from a WindowDetail. The constructor
 * stores the buttons, fields, radio buttons and boxes in arrays indexed by enum value or table
 * position. show_detail walks the same arrays without null checks, so each slot must have been
 * filled during construction. No event is bound here and no document is read: the page that opens
 * the frame attaches its handlers through the accessors and calls show_detail on each refresh.
 */
#include "pages/WinDetailView.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "ZovClasses/zovWidgets.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "editor/ColourWx.h"

namespace zov {

namespace {

// Labels are written here in UTF-8 (" höhe").
wxString tr(std::string_view text) { return wxGetTranslation(wxString::FromUTF8(text.data(), text.size())); }

// The default frame style without wxCLOSE_BOX; the page opens and closes the frame itself and
// keeps a flag for it.
constexpr long kFrameStyle = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER;

}  // namespace

WinDetailView::WinDetailView(wxWindow* page, const wxPoint& position)
    : wxFrame(page, wxID_ANY, wxGetTranslation("Window detail info view"), position, wxDefaultSize, kFrameStyle,
              "frame") {
    // Set before the controls are made, because children take over their parent's font as they are
    // created. Without settings or a valid font the system default stays.
    if (const EditorSettings* s = editor_settings(); s && s->tool_font.IsOk()) SetFont(s->tool_font);

    auto* panel = new zovPanel(this, wxTAB_TRAVERSAL);
    // With three arguments the first is the number of columns, so this is one column that gains a
    // line per Add. The four-argument sizers below give rows first, then columns.
    auto* rows = new wxFlexGridSizer(1, 5, 5);
    rows->AddGrowableCol(0);

    // These cells share one width, which lines up the titles although each row has a sizer of its
    // own.
    auto title = [&](wxWindow* parent, std::string_view label) {
        return new zovTextCell(parent, tr(label), 150, 20, wxBORDER_SIMPLE);
    };
    auto text_field = [&](wxWindow* parent) { return new zovTextCtrl(parent, 20, 20, wxID_ANY, wxTE_CENTRE); };
    auto put = [](wxFlexGridSizer* row, wxWindow* w) { row->Add(w, 1, wxEXPAND | wxALL, 1); };

    // Rows 1 to 6: title, button, value, button, value.
    struct Pair {
        std::string_view title;
        Button left;
        std::string_view left_label;
        Button right;
        std::string_view right_label;
    };
    // Runs parallel to values below: entry r of both tables describes the same row.
    const Pair pairs[6] = {
        {" Window ident", Button::Index, " Index", Button::Name, "Name"},
        {" Window Position ", Button::X, " X", Button::Y, " Y"},
        {" Window Dimension ", Button::Width, " breite", Button::Height, " höhe"},
        {" Window Colors ", Button::Field, " Field", Button::Text, " Text"},
        {" Window Group / Layer ", Button::Group, " Gruppe", Button::Layer, " Ebene"},
        {" Window zoom / fifo ", Button::TextZoom, " Textzoom", Button::Fifo, " Fifo"},
    };
    // The fourth row is the colour row. Its Field::Index entries only fill the table, since
    // add_value returns before using them when it makes a picker.
    const Field values[6][2] = {{Field::Index, Field::Name},   {Field::X, Field::Y},
                                {Field::Width, Field::Height}, {Field::Index, Field::Index},
                                {Field::Group, Field::Layer},  {Field::TextZoom, Field::Fifo}};
    // Six rows of two fill the twelve button slots. Five of the rows also fill ten field slots,
    // and the text row adds the eleventh.
    for (int r = 0; r < 6; ++r) {
        const Pair& p = pairs[r];
        auto* row = new wxFlexGridSizer(1, 5, 0, 0);
        row->AddGrowableCol(2);
        row->AddGrowableCol(4);
        put(row, title(panel, p.title));
        auto add_button = [&](Button b, std::string_view label) {
            // "Name" is the only narrower one.
            const int width = label == "Name" ? 40 : 50;
            wxButton* button = new zovButton(panel, tr(label), width, 20, wxID_ANY);
            buttons_[static_cast<std::size_t>(b)] = button;
            put(row, button);
        };
        // Makes either a colour picker or a text field. For a picker f is ignored and text_colour
        // chooses the member that keeps it; for a field f is the slot in fields_.
        auto add_value = [&](Field f, bool colour, bool text_colour) {
            if (colour) {
                auto* picker = new wxColourPickerCtrl(panel, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize,
                                                      wxCLRP_DEFAULT_STYLE, wxDefaultValidator,
                                                      text_colour ? "text colour" : "field colour");
                (text_colour ? text_colour_ : field_colour_) = picker;
                put(row, picker);
                return;
            }
            wxTextCtrl* t = text_field(panel);
            fields_[static_cast<std::size_t>(f)] = t;
            put(row, t);
        };
        // The left button marks the colour row; in it the left picker is the field colour and the
        // right one the text colour.
        const bool colours = p.left == Button::Field;
        add_button(p.left, p.left_label);
        add_value(values[r][0], colours, false);
        add_button(p.right, p.right_label);
        add_value(values[r][1], colours, true);
        rows->Add(row, 1, wxEXPAND);
    }

    // Row 7: the text.
    {
        auto* row = new wxFlexGridSizer(1, 2, 0, 0);
        row->AddGrowableCol(1);
        put(row, title(panel, " Window Text "));
        fields_[static_cast<std::size_t>(Field::Text)] = text_field(panel);
        put(row, field(Field::Text));
        rows->Add(row, 1, wxEXPAND);
    }

    // Row 8: the background kind.
    {
        auto* row = new wxFlexGridSizer(1, 6, 0, 0);
        put(row, title(panel, " Window Text Mode"));
        for (std::size_t i = 0; i < radios_.size(); ++i) {
            // Only the first button carries wxRB_GROUP; the following ones join its group, which
            // makes the five exclude each other. The position i is also the WindowBackgroundKind
            // value that show_detail uses as index, so labels and enum must keep the same order.
            radios_[i] = new wxRadioButton(panel, wxID_ANY, tr(kWindowDetailBackgroundLabels[i]), wxDefaultPosition,
                                           wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
            put(row, radios_[i]);
            // Column 0 is the title, so button i sits in column i + 1, and the five of them share
            // the spare width.
            row->AddGrowableCol(i + 1);
        }
        rows->Add(row, 1, wxEXPAND);
    }

    // Row 9: the mode boxes and the frame width.
    {
        auto* row = new wxFlexGridSizer(1, 2, 0, 0);
        row->AddGrowableCol(1);
        put(row, title(panel, " Window Mode"));
        auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, tr("mode"));
        auto* grid = new wxFlexGridSizer(2, 3, 10);
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            // The static box is the parent, not the panel, as wxStaticBoxSizer expects for the
            // controls inside it.
            boxes_[i] = new wxCheckBox(box->GetStaticBox(), wxID_ANY, tr(kWindowDetailBoxes[i].label));
            grid->Add(boxes_[i], 0, wxALIGN_CENTRE_VERTICAL);
        }
        // Eleven boxes leave the sixth line of the two-column grid half empty. The spacer takes
        // that cell, so the label starts line seven and the spin control lands beside it.
        grid->AddSpacer(0);  // beside "activate terminal"
        grid->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, tr("   frame width")), 0, wxALIGN_CENTRE_VERTICAL);
        frame_width_ = new wxSpinCtrl(box->GetStaticBox(), wxID_ANY, "0", wxDefaultPosition, wxDefaultSize,
                                      wxSP_ARROW_KEYS, 0, kFrameWidthMax, 0);
        // Display only: show_detail sets its value but does not enable it, even for an editable
        // window.
        frame_width_->Enable(false);
        grid->Add(frame_width_, 0, wxALIGN_CENTRE_VERTICAL);
        box->Add(grid, 1, wxEXPAND);
        row->Add(box, 1, wxEXPAND | wxALL, 1);
        rows->Add(row, 1, wxEXPAND);
    }

    panel->SetSizer(rows);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(panel, 1, wxEXPAND);
    SetSizerAndFit(outer);
    // Never smaller than 500 x 450, also where the content would fit in less.
    const wxSize least(500, 450);
    // Comes after SetSizerAndFit, which sets a minimum of its own. IncTo raises each dimension
    // separately: a fitted 620 x 400 becomes 620 x 450.
    wxSize min = GetMinSize();
    min.IncTo(least);
    SetMinSize(min);
    wxSize size = GetSize();
    size.IncTo(least);
    SetSize(size);
}

// The texts must stand in the order of Field, because position i goes into fields_[i]; a swapped
// pair would show values under the wrong titles without any error.
void WinDetailView::show_detail(const WindowDetail& d) {
    // ChangeValue and SetValue send no events: filling runs no handler.
    const std::string* texts[kFieldCount] = {&d.index, &d.name,  &d.x,         &d.y,    &d.width, &d.height,
                                             &d.group, &d.layer, &d.text_zoom, &d.fifo, &d.text};
    for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i]->ChangeValue(latin1_to_wx(*texts[i]));
    field_colour_->SetColour(colour_from_word(d.field_colour));
    text_colour_->SetColour(colour_from_word(d.text_colour));
    // Ticking one button of the group clears the others, so the previous kind needs no reset.
    radios_[static_cast<std::size_t>(d.background)]->SetValue(true);
    for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->SetValue(d.boxes[i]);
    frame_width_->SetValue(d.frame_width);

    // Set on every call in both directions, so the controls come back once a window is selected
    // again.
    for (wxButton* b : buttons_) b->Enable(d.editable);
    field_colour_->Enable(d.editable);
    text_colour_->Enable(d.editable);
}

}  // namespace zov
