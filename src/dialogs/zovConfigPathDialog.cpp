/*
 * Runs the two sub-dialogs, one for the tool font and default folders, the other for the layouts
 * of new elements. The path dialog edits member copies: each "change" button updates a copy and
 * its field, and on_ok moves all copies into the settings at once. The elements dialog holds only
 * three check boxes, and its on_ok calls a store function for each ticked one, which copies from
 * the document's current record. Both get their frame from build_config_frame and
 * finish_config_frame, and return before the settings are touched unless OK is pressed.
 */
#include "dialogs/zovConfigPathDialog.h"

#include <wx/sizer.h>

namespace zov {

namespace {

// The position in the table gives a row its button id and field, while the folder member gives its
// slot in the folder array, so the two orders need not agree.
struct FolderRow {
    const char* label;
    const char* title;
    SettingsFolder folder;
};

// Rows 1..7 by "change" id 2123..2129. The image row's chooser carries the bitmap title.
constexpr FolderRow kFolderRows[kSettingsFolderCount] = {
    {"pixmap path", "set default pixmap directory", SettingsFolder::Pixmaps},
    {"bitmap path", "set default bitmap directory", SettingsFolder::Bitmaps},
    {"image path", "set default bitmap directory", SettingsFolder::Images},
    {"muster path", "set default muster directory", SettingsFolder::Patterns},
    {"plottfile path", "set default plottfile directory", SettingsFolder::PlotFiles},
    {"function path", "set default function directory", SettingsFolder::Functions},
    {"user path", "set default user directory", SettingsFolder::Examples},
};

// An invalid font has no face name to ask for and shows as empty text.
wxString face_name(const wxFont& font) { return font.IsOk() ? font.GetFaceName() : wxString(); }

// Tables are used from index 1, so 0 means no current element: current 0 fails, and so does 3 with
// a count of 2. The max test also holds when the count itself is too large. A table passed through
// this check needs max + 1 entries.
bool current_in_table(std::int32_t current, std::int32_t count, int max) {
    return current >= 1 && current <= count && current <= max;
}

}  // namespace

// ---- default folders and tool font ----

zovConfigPathDialog::zovConfigPathDialog(wxWindow* parent, const wxString& title, const ConfigContext& context)
    : tool_font_copy_(context.settings.tool_font), folder_copy_(context.settings.folders), context_(context) {
    zovPanel* inner = build_config_frame(*this, parent, title);
    // Ten rows: the tool font, a gap, seven folders and a gap. The growable loops below use the
    // same 10 and 3.
    auto* grid = new wxFlexGridSizer(10, 3, 5, 5);
    // Adds exactly one cell per column and returns the field, so the caller can keep it for later
    // updates.
    const auto row = [&](const char* label, int id, const wxString& value) {
        grid->Add(new zovLabel(inner, label, wxBORDER_NONE), 0, wxEXPAND);
        grid->Add(new zovButton(inner, "change", -1, -1, id), 0, wxEXPAND);
        auto* field = new zovTextCtrl(inner, 320, 15, wxID_ANY, wxTE_READONLY);
        field->ChangeValue(value);
        grid->Add(field, 0, wxEXPAND);
        return field;
    };
    // The grid fills cells in order, so a gap needs one spacer for each of the three columns;
    // fewer would shift the following rows sideways.
    const auto gap = [&] {
        for (int c = 0; c < 3; ++c) grid->Add(0, 10, 0, wxEXPAND);
    };
    fields_[0] = row("tool font", ConfigId::kToolFont, face_name(tool_font_copy_));
    gap();
    // Row i gets button id 2123 + i and field i + 1, since field 0 is the tool font. The last row,
    // i = 6, has id 2129 and field 7.
    for (int i = 0; i < kSettingsFolderCount; ++i)
        fields_[static_cast<std::size_t>(i) + 1] =
            row(kFolderRows[i].label, ConfigId::kFirstFolder + i, folder_copy(kFolderRows[i].folder));
    gap();
    for (std::size_t c = 0; c < 3; ++c) grid->AddGrowableCol(c);
    for (std::size_t r = 0; r < 10; ++r) grid->AddGrowableRow(r);
    inner->SetSizer(grid);
    finish_config_frame(*this);

    // Only OK is bound. Cancel is left to wxDialog, which closes the dialog, and the copies vanish
    // with it.
    Bind(wxEVT_BUTTON, &zovConfigPathDialog::on_ok, this, wxID_OK);
    Bind(wxEVT_BUTTON, &zovConfigPathDialog::on_choose_tool_font, this, ConfigId::kToolFont);
    Bind(wxEVT_BUTTON, &zovConfigPathDialog::on_choose_folder, this, ConfigId::kFirstFolder, ConfigId::kLastFolder);
}

// Starts from the copy, so a second choice begins with the font chosen before, unlike the fonts of
// the configuration dialog. An empty result keeps the copy.
void zovConfigPathDialog::on_choose_tool_font(wxCommandEvent& /*event*/) {
    FontChooser& fonts = context_.fonts ? *context_.fonts : font_dialog_chooser();
    if (const std::optional<wxFont> chosen = fonts.choose_font(this, "select tool font", tool_font_copy_)) {
        tool_font_copy_ = *chosen;
        fields_[0]->ChangeValue(face_name(tool_font_copy_));
    }
}

// Turns the button id back into the row: 2125 gives i = 2, the image row, whose text is in field
// 3.
void zovConfigPathDialog::on_choose_folder(wxCommandEvent& event) {
    const int i = event.GetId() - ConfigId::kFirstFolder;
    if (i < 0 || i >= kSettingsFolderCount) return;
    const FolderRow& row = kFolderRows[i];
    // A reference into the copies: it is the chooser's starting folder and then receives the
    // result.
    wxString& copy = folder_copy_[static_cast<std::size_t>(row.folder)];
    FolderChooser& folders = context_.folders ? *context_.folders : dir_dialog_chooser();
    if (const std::optional<wxString> chosen = folders.choose_folder(this, row.title, copy)) {
        copy = *chosen;
        fields_[static_cast<std::size_t>(i) + 1]->ChangeValue(copy);
    }
}

void zovConfigPathDialog::on_ok(wxCommandEvent& /*event*/) {
    context_.settings.folders = folder_copy_;
    context_.settings.tool_font = tool_font_copy_;
    EndModal(wxID_OK);
}

// ---- new-element defaults ----

void store_key_default(const AppData& d, NewKeyLayout& layout) {
    // Returning here leaves the layout with its former values; past this point the index is valid
    // for the table.
    if (!current_in_table(d.current_key, d.key_count, kMaxKeys)) return;
    const KeyRecord& k = d.keys[static_cast<std::size_t>(d.current_key)];
    layout.width = k.width;
    layout.height = k.height;
    layout.mode = k.mode;
    layout.field_colour = k.field_colour;
    layout.text_colour = k.text_colour;
    layout.alternate_mode = k.alternate_mode;
    layout.alternate_field_colour = k.alternate_field_colour;
    layout.alternate_text_colour = k.alternate_text_colour;
}

void store_window_default(const AppData& d, NewWindowLayout& layout) {
    if (!current_in_table(d.current_window, d.window_count, kMaxWindows)) return;
    const WindowRecord& w = d.windows[static_cast<std::size_t>(d.current_window)];
    layout.width = w.width;
    layout.height = w.height;
    layout.field_colour = w.field_colour;
    layout.text_colour = w.text_colour;
    layout.mode = w.mode;
}

void store_object_default(const AppData& d, NewObjectLayout& layout) {
    if (!current_in_table(d.current_object, d.object_count, kMaxObjects)) return;
    const ObjectRecord& o = d.objects[static_cast<std::size_t>(d.current_object)];
    layout.width = o.width;
    layout.height = o.height;
    // An object's fill colour becomes the field colour of the layout.
    layout.field_colour = o.fill_colour;
    layout.text_colour = o.text_colour;
    layout.mode = o.mode;
}

// The boxes start unticked, so pressing OK straight away stores nothing.
zovConfigElementsDialog::zovConfigElementsDialog(wxWindow* parent, const wxString& title, const ConfigContext& context)
    : context_(context) {
    zovPanel* inner = build_config_frame(*this, parent, title);
    const auto box = [inner](const char* label) {
        return new wxCheckBox(inner, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    };
    key_ = box("store key as default");
    window_ = box("store win as default");
    object_ = box("store object as default");
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (wxCheckBox* b : {key_, window_, object_}) column->Add(b, 0, wxEXPAND | wxALL, 5);
    inner->SetSizer(column);
    finish_config_frame(*this);
    Bind(wxEVT_BUTTON, &zovConfigElementsDialog::on_ok, this, wxID_OK);
}

// The three kinds are independent. A ticked box without a current element of that kind changes
// nothing, and the dialog still ends with OK.
void zovConfigElementsDialog::on_ok(wxCommandEvent& /*event*/) {
    if (key_->IsChecked()) store_key_default(context_.document, context_.settings.new_key);
    if (window_->IsChecked()) store_window_default(context_.document, context_.settings.new_window);
    if (object_->IsChecked()) store_object_default(context_.document, context_.settings.new_object);
    EndModal(wxID_OK);
}

}  // namespace zov
