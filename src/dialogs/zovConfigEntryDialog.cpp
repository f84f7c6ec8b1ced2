/*
 * Builds the dialog that edits the application size, three fonts, the cycle time and the start
 * mode directly in the document and settings behind context_. The constructor copies the starting
 * values before it creates a control, and on_cancel writes them back from those copies. The size
 * handlers share one order: check both sides, rescale the elements if the box is ticked, then
 * resize and record the size as shown. size_applied_ and rescaled_ tell on_cancel how much there
 * is to undo. The two frame functions are also used by the path and elements dialogs, which fill
 * the inner panel between the two calls.
 */
#include "dialogs/zovConfigEntryDialog.h"

#include <wx/gbsizer.h>
#include <wx/sizer.h>

#include "ZovClasses/DrawWin.h"
#include "dialogs/zovConfigPathDialog.h"

namespace zov {

namespace {

wxString decimal(std::int32_t value) { return wxString::Format("%d", value); }

// "check" is the window's name, not its label.
wxCheckBox* check_box(wxWindow* parent, const wxString& label) {
    return new wxCheckBox(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
}

// Both size fields share one id, so a single binding serves width and height. wxTE_PROCESS_ENTER
// makes Enter arrive as wxEVT_TEXT_ENTER; without it the key would not reach on_size_enter.
wxTextCtrl* size_field(wxWindow* parent, std::int32_t value) {
    return new wxTextCtrl(parent, ConfigId::kSizeField, decimal(value), wxDefaultPosition, wxDefaultSize,
                          wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
}

// The field only displays the face name and is changed through the font chooser. A font that is
// not valid has no face to ask for, so it shows as empty text.
zovTextCtrl* face_field(wxWindow* parent, const wxFont& font) {
    auto* field = new zovTextCtrl(parent, 120, 20, wxID_ANY, wxTE_READONLY);
    field->ChangeValue(font.IsOk() ? font.GetFaceName() : wxString());
    return field;
}

}  // namespace

// The dialog must still be uncreated: the constructors leave the wxDialog base default-constructed
// and Create makes the window here, so no child control can exist before this call. The returned
// panel has no sizer yet; the caller sets one and then calls finish_config_frame. The panels
// belong to their parent windows, which delete them.
zovPanel* build_config_frame(wxDialog& dialog, wxWindow* parent, const wxString& title) {
    dialog.Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
                  "dialog");
    dialog.SetBackgroundColour(panel_grey());
    auto* outer = new zovPanel(&dialog, wxTAB_TRAVERSAL);
    auto* inner = new zovPanel(outer, wxSUNKEN_BORDER);
    auto* outer_sizer = new wxBoxSizer(wxVERTICAL);
    outer_sizer->Add(inner, 1, wxEXPAND);
    outer->SetSizer(outer_sizer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(outer, 1, wxEXPAND | wxALL, 5);
    dialog.SetSizer(column);
    return inner;
}

// Needs the sizer that build_config_frame gave the dialog, and must come after the inner panel has
// its content, because the minimum size is computed from it.
void finish_config_frame(wxDialog& dialog) {
    wxSizer* column = dialog.GetSizer();
    // CreateButtonSizer can return null on platforms that do not place the buttons in a sizer.
    if (wxSizer* buttons = dialog.CreateButtonSizer(wxOK | wxCANCEL))
        column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    column->SetSizeHints(&dialog);
    dialog.Fit();
    // Centring comes last because it depends on the final size.
    dialog.Centre();
}

// The initialisers read the context parameter, not context_, which is declared after the first
// saved members and would not be set yet. The document and settings are held by reference and must
// outlive the dialog. windows[1] is read here without a check, so the record has to exist.
zovConfigEntryDialog::zovConfigEntryDialog(wxWindow* parent, const wxString& title, const ConfigContext& context)
    : saved_width_(context.document.application_width),
      saved_height_(context.document.application_height),
      saved_terminal_font_(context.settings.terminal_font),
      saved_application_font_(context.settings.application_font),
      saved_alternate_font_(context.settings.alternate_font),
      context_(context),
      saved_window1_width_(context.document.windows[1].width),
      saved_window1_height_(context.document.windows[1].height),
      saved_geometry_(context.document),
      shown_width_(saved_width_),
      shown_height_(saved_height_) {
    zovPanel* inner = build_config_frame(*this, parent, title);

    // Size commands above the table.
    auto* top = new wxFlexGridSizer(2, 2, 5, 5);
    // Two rows of two cells, filled in the order of the Add calls; the empty spacer takes the
    // fourth cell.
    top->AddGrowableCol(0);
    top->AddGrowableCol(1);
    top->AddGrowableRow(0);
    top->AddGrowableRow(1);
    scale_app_ = check_box(inner, "scale app");
    top->Add(new zovButton(inner, "set application window to frame", -1, -1, ConfigId::kSizeFromFrame), 0, wxEXPAND);
    top->Add(scale_app_, 0, wxEXPAND);
    top->Add(new zovButton(inner, "set application window to window 0", -1, -1, ConfigId::kSizeFromWindow), 0,
             wxEXPAND);
    top->AddSpacer(0);

    // Cells are placed by explicit row and column: row 0 the size, 1 to 3 the fonts, 4 the cycle
    // time, 5 the start mode, 6 and 7 the sub-dialog buttons. A new row also has to be counted in
    // the growable loop below.
    auto* table = new wxGridBagSizer(5, 5);
    const auto label = [inner](const char* text) { return new zovLabel(inner, text, wxBORDER_NONE); };
    constexpr int kCell = wxEXPAND;  // fills its cell, so also centred vertically
    width_field_ = size_field(inner, saved_width_);
    height_field_ = size_field(inner, saved_height_);
    table->Add(label("main window"), {0, 0}, {1, 1}, kCell);
    table->Add(label("whide"), {0, 1}, {1, 1}, kCell);
    table->Add(width_field_, {0, 2}, {1, 1}, kCell);
    table->Add(label("height"), {0, 3}, {1, 1}, kCell);
    table->Add(height_field_, {0, 4}, {1, 1}, kCell);

    terminal_face_ = face_field(inner, saved_terminal_font_);
    application_face_ = face_field(inner, saved_application_font_);
    alternate_face_ = face_field(inner, saved_alternate_font_);
    // The ids do not follow the row order (2118, 2116, 2117 from top to bottom), so on_choose_font
    // finds its entry by id, never by position.
    const struct {
        const char* name;
        int id;
        zovTextCtrl* face;
    } fonts[] = {{"terminal font", ConfigId::kTerminalFont, terminal_face_},
                 {"app font 1", ConfigId::kApplicationFont, application_face_},
                 {"app font 2", ConfigId::kAlternateFont, alternate_face_}};
    int row = 1;
    for (const auto& f : fonts) {
        table->Add(label(f.name), {row, 0}, {1, 1}, kCell);
        table->Add(new zovButton(inner, "change", -1, -1, f.id), {row, 1}, {1, 1}, kCell);
        table->Add(f.face, {row, 2}, {1, 1}, kCell);
        ++row;
    }

    // The control limits the cycle time to 5..10000. The document gets the value in on_ok.
    cycle_ = new wxSpinCtrl(inner, ConfigId::kCycleTime, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxSP_ARROW_KEYS, 5, 10000, context.document.cycle_time, "wxSpinCtrl");
    table->Add(label("app loop"), {4, 0}, {1, 1}, kCell);
    table->Add(label("time"), {4, 1}, {1, 1}, kCell);
    table->Add(cycle_, {4, 2}, {1, 1}, kCell);

    open_last_ = check_box(inner, "open last file");
    open_last_->SetValue(context.settings.start_mode);
    // The label spans columns 0 and 1, which is why the check box sits in column 2.
    table->Add(label("program start mode"), {5, 0}, {1, 2}, kCell | wxALL, 5);
    table->Add(open_last_, {5, 2}, {1, 1}, kCell | wxALL, 5);
    table->Add(new zovButton(inner, "default paths setting", -1, -1, ConfigId::kDefaultPaths), {6, 0}, {1, 5}, kCell);
    table->Add(new zovButton(inner, "default elements setting", -1, -1, ConfigId::kDefaultElements), {7, 0}, {1, 5},
               kCell);
    for (int c = 0; c < 5; ++c) table->AddGrowableCol(static_cast<std::size_t>(c));
    for (int r = 0; r < 8; ++r) table->AddGrowableRow(static_cast<std::size_t>(r));

    auto* column = new wxBoxSizer(wxVERTICAL);
    // The size commands and the table share the height 2 to 7.
    column->Add(top, 2, wxEXPAND | wxALL, 5);
    column->Add(table, 7, wxEXPAND | wxALL, 5);
    inner->SetSizer(column);
    finish_config_frame(*this);

    // These handlers do not skip the event, so wxDialog's own OK and Cancel handling does not run
    // and each handler has to call EndModal itself. That is what lets on_ok keep the dialog open.
    Bind(wxEVT_BUTTON, &zovConfigEntryDialog::on_ok, this, wxID_OK);
    Bind(wxEVT_BUTTON, &zovConfigEntryDialog::on_cancel, this, wxID_CANCEL);
    // Binds the inclusive id range 2116..2118, so the three font ids must stay adjacent with the
    // application font first and the terminal font last.
    Bind(wxEVT_BUTTON, &zovConfigEntryDialog::on_choose_font, this, ConfigId::kApplicationFont, ConfigId::kTerminalFont);
    Bind(wxEVT_BUTTON, &zovConfigEntryDialog::on_default_paths, this, ConfigId::kDefaultPaths);
    Bind(wxEVT_BUTTON, &zovConfigEntryDialog::on_default_elements, this, ConfigId::kDefaultElements);
    Bind(wxEVT_BUTTON, &zovConfigEntryDialog::on_size_from_frame, this, ConfigId::kSizeFromFrame);
    Bind(wxEVT_BUTTON, &zovConfigEntryDialog::on_size_from_window, this, ConfigId::kSizeFromWindow);
    Bind(wxEVT_TEXT_ENTER, &zovConfigEntryDialog::on_size_enter, this, ConfigId::kSizeField);
}

// The zov:: prefix is needed: the member of the same name hides the free function. rescaled_ is
// set in rescale, not here.
void zovConfigEntryDialog::scale_application(float fx, float fy) { zov::scale_application(context_.document, fx, fy); }

// Callers that need this as the old size must ask before resize_application, which changes it.
wxSize zovConfigEntryDialog::drawing_size() const {
    if (context_.drawing) return context_.drawing->GetClientSize();
    return {context_.document.application_width, context_.document.application_height};
}

// When there are no usable factors the elements stay as they are and rescaled_ is not set, but the
// callers still go on to resize.
void zovConfigEntryDialog::rescale(std::int32_t new_width, std::int32_t new_height, std::int32_t old_width,
                                   std::int32_t old_height) {
    const std::optional<RescaleFactors> f = scale_factors(new_width, new_height, old_width, old_height);
    if (!f) return;
    scale_application(f->fx, f->fy);
    rescaled_ = true;
}

// Without a drawing window the size goes straight into the document, which is then also what
// drawing_size reports.
void zovConfigEntryDialog::resize_application(std::int32_t width, std::int32_t height, bool client) {
    if (!context_.drawing) {
        context_.document.application_width = width;
        context_.document.application_height = height;
        return;
    }
    context_.drawing->resize_buffer_when_editing(width, height);
    // Not needed when the new size was itself read from the drawing window.
    if (client) context_.drawing->set_client_size(width, height);
}

// Also called with the shown values themselves, to drop text that was typed but not applied.
// ChangeValue sends no text event.
void zovConfigEntryDialog::show_size(std::int32_t width, std::int32_t height) {
    shown_width_ = width;
    shown_height_ = height;
    width_field_->ChangeValue(decimal(width));
    height_field_->ChangeValue(decimal(height));
}

void zovConfigEntryDialog::redraw() {
    if (context_.drawing) context_.drawing->redraw_all();
}

FontChooser& zovConfigEntryDialog::fonts() const {
    return context_.fonts ? *context_.fonts : font_dialog_chooser();
}

// Both sides are read before anything changes, so one bad side leaves the document untouched. With
// 800 x 600 in effect, typing 900 and 0 puts 600 back in the height field, keeps 900 in the other
// and returns false; a further OK would then apply 900 x 600.
bool zovConfigEntryDialog::apply_typed_size() {
    const std::optional<std::int32_t> w = read_application_side(width_field_->GetValue());
    const std::optional<std::int32_t> h = read_application_side(height_field_->GetValue());
    if (!w) width_field_->ChangeValue(decimal(shown_width_));
    if (!h) height_field_->ChangeValue(decimal(shown_height_));
    if (!w || !h) return false;

    WindowRecord& window1 = context_.document.windows[1];
    window1.width = *w;
    window1.height = *h;
    if (scale_app_->IsChecked()) {
        // Taken before the resize below. If Enter already applied 900 x 600, OK runs this again
        // with equal old and new sizes, so the elements are not enlarged twice.
        const wxSize old = drawing_size();
        rescale(*w, *h, old.x, old.y);
    }
    resize_application(*w, *h, true);
    size_applied_ = true;
    shown_width_ = *w;
    shown_height_ = *h;
    return true;
}

// The result can be ignored: a refused field has already been reset.
void zovConfigEntryDialog::on_size_enter(wxCommandEvent& /*event*/) {
    apply_typed_size();
    redraw();
}

// The drawing area is the source and window 1 the target. Without a drawing window the source is
// the application size from the document.
void zovConfigEntryDialog::on_size_from_frame(wxCommandEvent& /*event*/) {
    // The numbers go through text so that the same check as for typed input decides what is a
    // valid size.
    const wxSize frame = drawing_size();
    // A window shrunk to nothing (or beyond the largest buffer) gives no application size.
    if (!read_application_side(decimal(frame.x)) || !read_application_side(decimal(frame.y))) {
        show_size(shown_width_, shown_height_);
        return;
    }
    WindowRecord& window1 = context_.document.windows[1];
    // Here the old size is window 1's, since the drawing area already has the new one. With window
    // 1 at 800 x 600 and a frame of 1000 x 600, the elements go from 800 to 1000 in width. It has
    // to run before window 1 is overwritten.
    if (scale_app_->IsChecked()) rescale(frame.x, frame.y, window1.width, window1.height);
    window1.width = frame.x;
    window1.height = frame.y;
    resize_application(frame.x, frame.y, false);
    size_applied_ = true;
    show_size(frame.x, frame.y);
    redraw();
}

// The reverse direction: windows[1], which the button calls window 0, is the source and stays
// unchanged while the drawing area follows it. The old size is therefore the drawing area's.
void zovConfigEntryDialog::on_size_from_window(wxCommandEvent& /*event*/) {
    const WindowRecord& window1 = context_.document.windows[1];
    const std::int32_t w = window1.width, h = window1.height;
    if (!read_application_side(decimal(w)) || !read_application_side(decimal(h))) {
        show_size(shown_width_, shown_height_);
        return;
    }
    if (scale_app_->IsChecked()) {
        const wxSize old = drawing_size();
        rescale(w, h, old.x, old.y);
    }
    resize_application(w, h, true);
    size_applied_ = true;
    show_size(w, h);
    redraw();
}

// One handler for three buttons; the id selects the row that ties together the starting font, the
// setting to write and the field to update. The setting changes at once, and on_cancel puts the
// saved font back.
void zovConfigEntryDialog::on_choose_font(wxCommandEvent& event) {
    struct Row {
        int id;
        const char* title;
        const wxFont* initial;
        wxFont* target;
        zovTextCtrl* face;
    };
    EditorSettings& s = context_.settings;
    const Row rows[] = {
        {ConfigId::kApplicationFont, "select application font", &saved_application_font_, &s.application_font,
         application_face_},
        {ConfigId::kAlternateFont, "select alternate font", &saved_alternate_font_, &s.alternate_font, alternate_face_},
        {ConfigId::kTerminalFont, "select terminal font", &saved_terminal_font_, &s.terminal_font, terminal_face_},
    };
    for (const Row& r : rows) {
        // The ids are distinct, so exactly one row gets past this test.
        if (r.id != event.GetId()) continue;
        // Always the font as it was when this dialog opened, not one chosen since.
        if (const std::optional<wxFont> chosen = fonts().choose_font(this, r.title, *r.initial)) {
            *r.target = *chosen;
            r.face->ChangeValue(chosen->GetFaceName());
        }
        redraw();
    }
}

// The sub-dialog stores its own result on OK. Cancelling this dialog afterwards does not take it
// back, because on_cancel restores neither the folders nor the tool font.
void zovConfigEntryDialog::on_default_paths(wxCommandEvent& /*event*/) {
    zovConfigPathDialog dialog(this, "set tool defaults", context_);
    dialog.ShowModal();
}

void zovConfigEntryDialog::on_default_elements(wxCommandEvent& /*event*/) {
    zovConfigElementsDialog dialog(this, "set default elements layout", context_);
    dialog.ShowModal();
}

// The size is checked first, so a refused one returns before the cycle time and start mode are
// stored. A size typed without Enter is applied here.
void zovConfigEntryDialog::on_ok(wxCommandEvent& /*event*/) {
    if (!apply_typed_size()) {
        redraw();
        return;
    }
    context_.document.cycle_time = cycle_->GetValue();
    context_.settings.start_mode = open_last_->IsChecked();
    EndModal(wxID_OK);
    // EndModal only ends the modal loop; the dialog object still exists, so its members can be
    // used.
    redraw();
}

void zovConfigEntryDialog::on_cancel(wxCommandEvent& /*event*/) {
    // With no size applied there is nothing to undo, and the drawing window keeps its present
    // size.
    if (size_applied_) {
        // The copy from opening is put back whole, so it does not matter how many rescales came in
        // between.
        if (rescaled_) saved_geometry_.restore(context_.document);
        resize_application(saved_width_, saved_height_, true);
        // Window 1 gets back its own size, which need not be the application's.
        context_.document.windows[1].width = saved_window1_width_;
        context_.document.windows[1].height = saved_window1_height_;
    }
    EndModal(wxID_CANCEL);
    // Unconditional: a font that was not changed just gets its own value again. The redraw follows
    // so that the page is drawn with the restored fonts.
    context_.settings.terminal_font = saved_terminal_font_;
    context_.settings.application_font = saved_application_font_;
    context_.settings.alternate_font = saved_alternate_font_;
    redraw();
}

}  // namespace zov
