// The two sub-dialogs of the configuration dialog:
//   zovConfigPathDialog     - the tool font and the seven default folders of the file choosers, edited
//                             on copies that OK stores into the settings;
//   zovConfigElementsDialog - stores the size, colours and modes of the current key, window or object
//                             as the layout new ones receive.
// Cancel leaves the settings untouched in both.
#pragma once

#include <array>

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/font.h>

#include "dialogs/zovConfigEntryDialog.h"

namespace zov {

class zovConfigPathDialog : public wxDialog {
public:
    zovConfigPathDialog(wxWindow* parent, const wxString& title, const ConfigContext& context);
    ~zovConfigPathDialog() override = default;

    void on_ok(wxCommandEvent& event);
    void on_choose_tool_font(wxCommandEvent& event);
    void on_choose_folder(wxCommandEvent& event);

    // Row 0 the tool font, rows 1..7 the folders.
    zovTextCtrl* field(int row) const { return fields_[static_cast<std::size_t>(row)]; }
    const wxFont& tool_font_copy() const { return tool_font_copy_; }
    const wxString& folder_copy(SettingsFolder f) const { return folder_copy_[static_cast<std::size_t>(f)]; }

private:
    wxFont tool_font_copy_;
    std::array<wxString, kSettingsFolderCount> folder_copy_;
    ConfigContext context_;
    std::array<zovTextCtrl*, kSettingsFolderCount + 1> fields_{};
};

class zovConfigElementsDialog : public wxDialog {
public:
    zovConfigElementsDialog(wxWindow* parent, const wxString& title, const ConfigContext& context);
    ~zovConfigElementsDialog() override = default;

    void on_ok(wxCommandEvent& event);

    wxCheckBox* key_box() const { return key_; }
    wxCheckBox* window_box() const { return window_; }
    wxCheckBox* object_box() const { return object_; }

private:
    ConfigContext context_;
    wxCheckBox* key_ = nullptr;
    wxCheckBox* window_ = nullptr;
    wxCheckBox* object_ = nullptr;
};

// The defaults taken from the document's current key, window or object; a default stays as it is when
// no element of that kind is current or the index lies beyond the count.
void store_key_default(const AppData& document, NewKeyLayout& layout);
void store_window_default(const AppData& document, NewWindowLayout& layout);
void store_object_default(const AppData& document, NewObjectLayout& layout);

}  // namespace zov
