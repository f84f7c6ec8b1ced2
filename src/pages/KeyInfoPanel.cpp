/*
 * Builds the key properties panel and turns its typed fields, boxes, dialogs and colour pickers
 * into changes of the current key. The constructor creates the controls and binds them, then calls
 * refresh, which copies the shown key and the two view flags into the controls and asks for a
 * redraw. Edits run the other way: a handler passes the base class a small function that writes
 * one or more fields of a key. The view flags, the index and the pending change live in the shared
 * document, so handlers set them there before calling the page refresh.
 */
#include "pages/KeyInfoPanel.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/sizer.h>

#include "dialogs/KeyTextDialogs.h"
#include "dialogs/KeyZoomDialog.h"
#include "dialogs/ModeEntryDialogs.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "editor/NumberReaders.h"
#include "editor/RecordText.h"

namespace zov {

namespace {

// Looks the label up in the loaded translations; a label with no entry comes back unchanged.
wxString tr(const char* text) { return wxGetTranslation(text); }

// Holds the stored count to the table's size, so a count of -3 acts as 0. With 12 keys, a typed
// index of 40 then becomes 12 and -1 becomes 0.
std::int32_t key_count(const AppData& doc) { return std::clamp(doc.key_count, 0, kMaxKeys); }

}  // namespace

KeyInfoPanel::KeyInfoPanel(wxWindow* parent) : KeyInfoPanel(parent, editor_document()) {}

// The services are moved into the base, so the body must not read the parameter; it works through
// the base's members instead.
KeyInfoPanel::KeyInfoPanel(wxWindow* parent, PanelServices services)
    : ElementInfoPanel(parent, std::move(services)) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    // The strip: index field and the two boxes sharing the rest of the width.
    zovPanel* strip = make_strip([this](zovPanel* p, wxBoxSizer* row) {
        // Both pointers are set while make_strip runs, so the bindings and the refresh further
        // down must come after it.
        show_alt_ = make_strip_box(p, row, tr("show alt"));
        fix_selection_ = make_strip_box(p, row, tr("fix selection"));
    });

    // The section: heading, grid, filler.
    zovText* heading = nullptr;
    // The call fills in heading, which is placed in the section's sizer below.
    zovPanel* section = make_section(heading);
    auto* section_sizer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxGridBagSizer(4, 5);

    using P = KeyInfoPanel;
    // The buttons after the six every panel has, in the order of Property.
    const ButtonDef<P> defs[] = {
        {"field color", 105, &P::on_select_field_colour},
        {"alt field color", 105, &P::on_select_alt_field_colour},
        {"text color", 105, &P::on_select_text_colour},
        {"alt text color", 105, &P::on_select_alt_text_colour},
        {"mode", 105, &P::on_set_mode},
        {"alt mode", 105, &P::on_set_alt_mode},
        {"text zoom", 40, &P::on_set_text_zoom},
        {"copy to alt", 105, &P::on_copy_to_alt},
        {"text", 40, &P::on_set_text_mode},
        {"alt text", 40, &P::on_set_alt_text_mode},
        {"name", 40, &P::on_set_name},
    };
    // Buttons are found by position: six shared ones, then these eleven, make the 17 of
    // kPropertyCount. FieldColour has the value 6 and so must be the first entry; a new entry
    // needs the same place in both lists.
    make_buttons(section, defs);
    make_position_fields(section);
    text_zoom_ = make_field(section, 60, [this] { on_text_zoom_entered(); });
    text_ = make_field(section, 170, [this] { on_text_entered(); });
    alt_text_ = make_field(section, 170, [this] { on_alt_text_entered(); });
    name_ = make_field(section, 170, [this] { on_name_entered(); });

    // The shared position rows come first, so this panel's own rows start at 3. The last three
    // numbers are row, column and columns spanned, over six columns: two buttons of 3, or a button
    // of 1 beside a field of 5.
    put_position_rows(grid);
    put(grid, button(Property::FieldColour), 3, 0, 3);
    put(grid, button(Property::AltFieldColour), 3, 3, 3);
    put(grid, button(Property::TextColour), 4, 0, 3);
    put(grid, button(Property::AltTextColour), 4, 3, 3);
    put(grid, button(Property::Mode), 5, 0, 3);
    put(grid, button(Property::AltMode), 5, 3, 3);
    put(grid, button(Property::TextZoom), 6, 0, 1);
    put(grid, text_zoom_, 6, 1, 2);
    put(grid, button(Property::CopyToAlt), 6, 3, 3);
    put(grid, button(Property::Text), 7, 0, 1);
    put(grid, text_, 7, 1, 5);
    put(grid, button(Property::AltText), 8, 0, 1);
    put(grid, alt_text_, 8, 1, 5);
    put(grid, button(Property::Name), 9, 0, 1);
    put(grid, name_, 9, 1, 5);
    // The last row filled is 9, which makes 10 rows.
    stretch_grid(grid, 10);

    auto* filler = new zovPanel(section, wxBORDER_NONE);
    // Proportion 0 keeps the heading at its own height; the grid and the filler share the rest 8
    // to 3.
    section_sizer->Add(heading, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP | wxBOTTOM | wxLEFT, 4);
    section_sizer->Add(grid, 8, wxEXPAND | wxALL, 5);
    section_sizer->Add(filler, 3, wxEXPAND | wxALL, 5);
    section->SetSizer(section_sizer);

    sizer->Add(strip, 1, wxEXPAND);
    sizer->AddSpacer(5);
    sizer->Add(section, 12, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 5);
    SetSizer(sizer);

    index_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { on_index_entered(); });
    show_alt_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { on_check_box(); });
    fix_selection_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { on_check_box(); });

    // Cleared before the refresh, which copies both flags into the boxes; a newly built panel thus
    // starts in the normal look with the selection free.
    doc_.show_alternate = false;
    doc_.fix_selection = false;
    refresh();
}

// ChangeValue and the check box's SetValue send no events, so filling the controls does not start
// the handlers that would edit the key or refresh again.
void KeyInfoPanel::refresh() {
    const KeyRecord& k = shown();
    index_->ChangeValue(wxString::Format("%d", doc_.current_key));
    x_->ChangeValue(wxString::Format("%d", k.x));
    y_->ChangeValue(wxString::Format("%d", k.y));
    width_->ChangeValue(wxString::Format("%d", k.width));
    height_->ChangeValue(wxString::Format("%d", k.height));
    group_->ChangeValue(wxString::Format("%d", k.group));
    layer_->ChangeValue(wxString::Format("%d", k.layer));
    // The stored word also holds style bits above bit 8, so the field shows the zoom number taken
    // out of it.
    text_zoom_->ChangeValue(wxString::Format("%d", text_zoom_value(k.text_zoom)));
    name_->ChangeValue(field_to_wx(k.name));
    text_->ChangeValue(field_to_wx(k.text));
    alt_text_->ChangeValue(field_to_wx(k.alternate_text));
    show_alt_->SetValue(doc_.show_alternate);
    fix_selection_->SetValue(doc_.fix_selection);

    // Index 0 means no key, and then there is nothing for the buttons to edit.
    enable_buttons(current() != 0);

    redraw();
}

// ---- index and boxes ----

void KeyInfoPanel::on_index_entered() {
    // Held to 0..count, so that the refresh never reads past the table.
    doc_.current_key = typed_key_index(read_panel_number(index_->GetValue()), key_count(doc_));
    // Selecting a key alters no record, so no change is left pending when the page refreshes.
    doc_.pending_change = PendingChange::None;
    page_refresh();
}

// Serves both boxes and reads both, whichever was clicked. The flags belong to the view and not to
// the key, so no undo step is made.
void KeyInfoPanel::on_check_box() {
    doc_.fix_selection = fix_selection_->GetValue();
    doc_.show_alternate = show_alt_->GetValue();
    page_refresh();
}

// ---- typed fields ----

void KeyInfoPanel::on_text_zoom_entered() {
    // Bits 0-8 only, the number held to them: the style bits keep their values.
    typed_number(text_zoom_, [](KeyRecord& k, std::int32_t n) { k.text_zoom = typed_text_zoom(k.text_zoom, n); });
}

void KeyInfoPanel::on_text_entered() {
    // The limit is one below the field size, which leaves room for the terminating zero.
    typed_text(text_, kTextFieldSize - 1, [](KeyRecord& k, const wxString& t) { store_text(k.text, t); });
}
void KeyInfoPanel::on_alt_text_entered() {
    typed_text(alt_text_, kTextFieldSize - 1,
               [](KeyRecord& k, const wxString& t) { store_text(k.alternate_text, t); });
}

// ---- dialogs ----

void KeyInfoPanel::on_set_mode() {
    // The functions passed to open hold this local dialog by reference, so they must not be kept
    // beyond this handler.
    zovKeyModeEntryDialog dialog(GetParent(), tr("set keypick mode"));
    // The first function loads the dialog from the shown key, the second writes its mode into a
    // key. The flag's old value is read before open runs: with "show alt" on, the steps are false
    // while open and true afterwards.
    open(dialog, EditContext::KeyMode, std::nullopt, [&] { dialog.set_mode(shown().mode); },
         [&](KeyRecord& k) { k.mode = dialog.get_mode(); }, alt_look_steps(AltLookOpener::Mode, doc_.show_alternate));
}

void KeyInfoPanel::on_set_alt_mode() {
    zovKeyModeEntryDialog dialog(GetParent(), tr("set alt keypick mode"));
    open(dialog, EditContext::KeyAlternateMode, std::nullopt, [&] { dialog.set_mode(shown().alternate_mode); },
         [&](KeyRecord& k) { k.alternate_mode = dialog.get_mode(); },
         alt_look_steps(AltLookOpener::AltMode, doc_.show_alternate));
}

void KeyInfoPanel::on_set_text_zoom() {
    zovKeyZoomDialog dialog(GetParent(), tr("set keypick text zoom"));
    // The dialog's result replaces the whole word, style bits included, while the typed field
    // changes bits 0-8 alone. No look steps are passed, as the zoom has no alternate.
    open(dialog, EditContext::KeyTextZoom, std::nullopt, [&] { dialog.set_zoom(shown().text_zoom); },
         [&](KeyRecord& k) { k.text_zoom = dialog.get_zoom(); });
}

void KeyInfoPanel::on_set_text_mode() {
    zovKeyTextDialog dialog(GetParent(), tr("set keypick text mode"));
    // The chooser has to be in place before open shows the dialog.
    dialog.set_chooser(chooser());
    open(dialog, EditContext::KeyTextAndMode, std::nullopt,
         [&] { dialog.set_text_mode(field_to_wx(shown().text), shown().mode); },
         [&](KeyRecord& k) {
             // Text and mode come from one dialog and are written together, so they form one
             // change.
             store_text(k.text, dialog.get_text());
             k.mode = dialog.get_mode();
         });
}

// Works on the alternate text and mode as a pair, and shows the alternate look while open so that
// the edit can be seen.
void KeyInfoPanel::on_set_alt_text_mode() {
    zovKeyTextDialog dialog(GetParent(), tr("set keypick alt text mode"));
    dialog.set_chooser(chooser());
    open(dialog, EditContext::KeyAlternateTextAndMode, std::nullopt,
         [&] { dialog.set_text_mode(field_to_wx(shown().alternate_text), shown().alternate_mode); },
         [&](KeyRecord& k) {
             store_text(k.alternate_text, dialog.get_text());
             k.alternate_mode = dialog.get_mode();
         },
         alt_look_steps(AltLookOpener::AltText, doc_.show_alternate));
}

// ---- colour pickers ----

void KeyInfoPanel::on_field_colour_changed(const wxColour& c) { colour_changed(&KeyRecord::field_colour, c); }
// The member pointer picks the colour that is written; it must name the same field as the matching
// opener below.
void KeyInfoPanel::on_alt_field_colour_changed(const wxColour& c) {
    colour_changed(&KeyRecord::alternate_field_colour, c);
}
void KeyInfoPanel::on_text_colour_changed(const wxColour& c) { colour_changed(&KeyRecord::text_colour, c); }
void KeyInfoPanel::on_alt_text_colour_changed(const wxColour& c) {
    colour_changed(&KeyRecord::alternate_text_colour, c);
}

void KeyInfoPanel::on_select_field_colour() {
    pick_colour(tr("select fieldcolor"), &KeyRecord::field_colour,
                [this](const wxColour& c) { on_field_colour_changed(c); });
}
// Unlike "alt mode", this leaves the alternate look off afterwards, even if it was on before: the
// steps are true, then false.
void KeyInfoPanel::on_select_alt_field_colour() {
    pick_colour(tr("select alt fieldcolor"), &KeyRecord::alternate_field_colour,
                [this](const wxColour& c) { on_alt_field_colour_changed(c); },
                alt_look_steps(AltLookOpener::AltFieldColour, doc_.show_alternate));
}
void KeyInfoPanel::on_select_text_colour() {
    pick_colour(tr("select textcolor"), &KeyRecord::text_colour,
                [this](const wxColour& c) { on_text_colour_changed(c); });
}
// Clears the alternate look afterwards as well, like the alternate field colour.
void KeyInfoPanel::on_select_alt_text_colour() {
    pick_colour(tr("select alt textcolor"), &KeyRecord::alternate_text_colour,
                [this](const wxColour& c) { on_alt_text_colour_changed(c); },
                alt_look_steps(AltLookOpener::AltTextColour, doc_.show_alternate));
}

// ---- copy to alt ----

void KeyInfoPanel::on_copy_to_alt() {
    // One step: one undo gives all four alternate fields back.
    edit_current([](KeyRecord& k) {
        // Copies the whole array, not just up to the terminating zero, so nothing of a longer old
        // alternate text stays behind. The alternate field must be at least as long as the text
        // field.
        std::copy(std::begin(k.text), std::end(k.text), std::begin(k.alternate_text));
        k.alternate_mode = k.mode;
        k.alternate_field_colour = k.field_colour;
        k.alternate_text_colour = k.text_colour;
    });
}

}  // namespace zov
