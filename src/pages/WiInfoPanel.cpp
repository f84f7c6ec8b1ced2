/*
 * Builds the window editing form and turns its input into changes of the current window's record
 * in doc_. Typed fields go through the base's typed_number and typed_text with a small lambda that
 * writes the value, while most property buttons hand open a dialog and two lambdas: one fills the
 * dialog, the other copies its result into the record. The two colour buttons use pick_colour with
 * a live handler instead. refresh() is the way back, from doc_ to the controls; it needs every
 * control built, so the constructor calls it last.
 */
#include "pages/WiInfoPanel.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/sizer.h>

#include "dialogs/ModeEntryDialogs.h"
#include "dialogs/PictureFileDialog.h"
#include "dialogs/SingleValueDialogs.h"
#include "dialogs/WinZoomDialog.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "editor/NumberReaders.h"
#include "editor/RecordText.h"

namespace zov {

namespace {

// The fifo dialog's range; the block has ten terminal FIFOs.
constexpr std::int32_t kFifoMin = 0;
constexpr std::int32_t kFifoMax = 7;

// wxGetTranslation gives the text itself back when no catalogue has an entry, so a missing
// translation shows the English label.
wxString tr(const char* text) { return wxGetTranslation(text); }

}  // namespace

WiInfoPanel::WiInfoPanel(wxWindow* parent) : WiInfoPanel(parent, editor_document()) {}

WiInfoPanel::WiInfoPanel(wxWindow* parent, PanelServices services)
    : ElementInfoPanel(parent, std::move(services)) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    // The strip: index field and the two boxes.
    zovPanel* strip = make_strip([this](zovPanel* p, wxBoxSizer* row) {
        // Both boxes have to be set by the time make_strip returns, because they are bound and
        // read further down without a null check.
        move_content_ = make_strip_box(p, row, tr("move content"));
        fix_selection_ = make_strip_box(p, row, tr("fix selection"));
    });

    // The section: heading, grid, filler.
    zovText* heading = nullptr;
    zovPanel* section = make_section(heading);
    auto* section_sizer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxGridBagSizer(0, 0);

    using P = WiInfoPanel;
    // The buttons after the six every panel has, in the order of Property.
    const ButtonDef<P> defs[] = {
        {"field color", 105, &P::on_select_field_colour},
        {"text color", 105, &P::on_select_text_colour},
        {"mode", 105, &P::on_set_mode},
        {"text zoom", 105, &P::on_set_text_zoom},
        {"text", 40, &P::on_set_text_mode},
        {"name", 40, &P::on_set_name},
        {"fifo", 40, &P::on_set_fifo},
    };
    // button() uses the Property value as an index, so this table and the enum must change
    // together. FieldColour is 6, the first entry after the base's six; Fifo is 12, the seventh
    // entry here. An entry added in only one place would make the later names reach the wrong
    // buttons.
    make_buttons(section, defs);
    make_position_fields(section);
    text_ = make_field(section, 170, [this] { on_text_entered(); });
    name_ = make_field(section, 170, [this] { on_name_entered(); });
    fifo_ = make_field(section, 60, [this] { on_fifo_entered(); });

    put_position_rows(grid);
    // The grid is six columns wide: two buttons of three columns each, or a button of one column
    // with a field of up to five. Rows 0 to 2 are left to the position rows, so these start at 3.
    put(grid, button(Property::FieldColour), 3, 0, 3);
    put(grid, button(Property::TextColour), 3, 3, 3);
    put(grid, button(Property::Mode), 4, 0, 3);
    put(grid, button(Property::TextZoom), 4, 3, 3);
    put(grid, button(Property::Text), 5, 0, 1);
    put(grid, text_, 5, 1, 5);
    put(grid, button(Property::Name), 6, 0, 1);
    put(grid, name_, 6, 1, 5);
    put(grid, button(Property::Fifo), 7, 0, 1);
    put(grid, fifo_, 7, 1, 2);
    // Eight rows, 0 to 7; a further row has to raise this number too.
    stretch_grid(grid, 8);

    // The proportions 1, 8 and 3 share out the section's spare height; the spacer below keeps the
    // grid from filling all of it.
    section_sizer->Add(heading, 1, wxALIGN_CENTRE_HORIZONTAL);
    section_sizer->Add(grid, 8, wxEXPAND);
    section_sizer->AddStretchSpacer(3);
    section->SetSizer(section_sizer);

    sizer->Add(strip, 1, wxEXPAND);
    sizer->Add(section, 12, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    SetSizer(sizer);

    index_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { on_index_entered(); });
    move_content_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { on_check_box(); });
    fix_selection_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { on_check_box(); });

    // Cleared before refresh() so that the "fix selection" box starts unticked. move_content is
    // not reset, so its box takes over whatever the document holds.
    doc_.show_alternate = false;
    doc_.fix_selection = false;
    refresh();
}

// Writes with ChangeValue, which sends no text event, so filling the fields does not look like
// typing. Fields are filled even when current() is 0; only the buttons depend on it.
void WiInfoPanel::refresh() {
    const WindowRecord& w = shown();
    index_->ChangeValue(wxString::Format("%d", doc_.current_window));
    x_->ChangeValue(wxString::Format("%d", w.x));
    y_->ChangeValue(wxString::Format("%d", w.y));
    width_->ChangeValue(wxString::Format("%d", w.width));
    height_->ChangeValue(wxString::Format("%d", w.height));
    group_->ChangeValue(wxString::Format("%d", w.group));
    layer_->ChangeValue(wxString::Format("%d", w.layer));
    fifo_->ChangeValue(wxString::Format("%d", w.fifo_number));
    name_->ChangeValue(field_to_wx(w.name));
    text_->ChangeValue(field_to_wx(w.text));
    move_content_->SetValue(doc_.move_content);
    fix_selection_->SetValue(doc_.fix_selection);

    const bool any = current() != 0;
    enable_buttons(any);
    // Must follow enable_buttons, which sets the buttons as a group and would undo this exception.
    // A window in terminal mode keeps its other buttons.
    if (any && (w.mode & WindowModeBits::kActivateTerminal)) button(Property::Text)->Enable(false);

    redraw();
}

// ---- index and boxes ----

void WiInfoPanel::on_index_entered() {
    // Held to 0..count, so that the refresh never reads past the table.
    const std::int32_t count = std::clamp(doc_.window_count, 0, kMaxWindows);
    // With five windows, a typed 9 becomes 5 and -2 becomes 0, which selects no window. The page
    // refresh then writes the corrected index back into the field.
    doc_.current_window = std::clamp(read_panel_number(index_->GetValue()), 0, count);
    doc_.pending_change = PendingChange::None;
    page_refresh();
}

// Serves both boxes, so it copies both states whichever one was clicked; the unclicked one writes
// back the value it already shows.
void WiInfoPanel::on_check_box() {
    doc_.fix_selection = fix_selection_->GetValue();
    doc_.move_content = move_content_->GetValue();
    page_refresh();
}

// ---- typed fields ----

void WiInfoPanel::on_fifo_entered() {
    // The fifo dialog's range, so that a terminal never names a FIFO the block does not have.
    typed_number(fifo_, [](WindowRecord& w, std::int32_t n) { w.fifo_number = std::clamp(n, kFifoMin, kFifoMax); });
}

// store_text writes into the record's own text field; the mode word is left alone, unlike in
// on_set_text_mode.
void WiInfoPanel::on_text_entered() {
    typed_text(text_, std::nullopt, [](WindowRecord& w, const wxString& t) { store_text(w.text, t); });
}

// ---- dialogs ----

void WiInfoPanel::on_set_mode() {
    // The dialog lives on the stack and both lambdas refer to it, so open must be done with them
    // when it returns. The same holds for the other openers here.
    zovWinModeEntryDialog dialog(GetParent(), tr("set window mode"));
    open(dialog, EditContext::WindowMode, std::nullopt, [&] { dialog.set_mode(shown().mode); },
         [&](WindowRecord& w) { w.mode = dialog.get_mode(); });
}

void WiInfoPanel::on_set_text_mode() {
    zovWinTextDialog dialog(GetParent(), tr("set window text mode"));
    dialog.set_chooser(chooser());
    open(dialog, EditContext::WindowTextAndMode, std::nullopt,
         [&] { dialog.set_text_mode(field_to_wx(shown().text), shown().mode); },
         [&](WindowRecord& w) {
             // This dialog edits the text and the mode together, so both are stored in the same
             // step; leaving one out would split a single change.
             store_text(w.text, dialog.get_text());
             w.mode = dialog.get_mode();
         });
}

void WiInfoPanel::on_set_text_zoom() {
    zovWinZoomDialog dialog(GetParent(), tr("set window text zoom"));
    // The record holds the zoom as an unsigned word and the dialog as a signed number. The two
    // casts mirror each other, so an unchanged value returns with the same bits.
    open(dialog, EditContext::WindowTextZoom, std::nullopt,
         [&] { dialog.set_zoom(static_cast<std::int32_t>(shown().text_zoom)); },
         [&](WindowRecord& w) { w.text_zoom = static_cast<std::uint32_t>(dialog.get_zoom()); });
}

void WiInfoPanel::on_set_fifo() {
    zovFifoEntryDialog dialog(GetParent(), tr("set fifo"));
    // Passes the same limits that on_fifo_entered clamps to, so typing and the dialog share one
    // range.
    open(dialog, EditContext::None, std::nullopt, [&] { dialog.set_value(shown().fifo_number, kFifoMin, kFifoMax); },
         [&](WindowRecord& w) { w.fifo_number = dialog.get_value(); });
}

// ---- colour pickers ----

void WiInfoPanel::on_field_colour_changed(const wxColour& colour) { colour_changed(&WindowRecord::field_colour, colour); }

void WiInfoPanel::on_text_colour_changed(const wxColour& colour) { colour_changed(&WindowRecord::text_colour, colour); }

void WiInfoPanel::on_select_field_colour() {
    // The member pointer tells pick_colour which of the record's colours to work on, and the
    // callback applies a picked colour live. Both must name the same colour, or the preview would
    // change the other one.
    pick_colour(tr("select fieldcolor"), &WindowRecord::field_colour,
                [this](const wxColour& c) { on_field_colour_changed(c); });
}

void WiInfoPanel::on_select_text_colour() {
    pick_colour(tr("select textcolor"), &WindowRecord::text_colour,
                [this](const wxColour& c) { on_text_colour_changed(c); });
}

}  // namespace zov
