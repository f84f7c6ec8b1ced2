// What the picture-file dialogs decide, without a display: the kind boxes of a mode word that behave
// as one radio group (plus independent boxes), whether the file buttons show, how the open-file dialog
// is prepared (title, start folder, wildcard, default file) for the kind, and the path buttons.
//
// A dialog is described by a table of its boxes; the window's background dialog is one such table and
// the object's and the key's text dialogs are others on the same rules.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <wx/string.h>

#include "document/SettingsRecord.h"

namespace zov {

struct FilePreparation {
    std::string_view title;
    SettingsFolder folder;
    std::string_view wildcard;
};

enum class PictureBoxRole {
    NoKind,       // on when the word has no bit of the kind mask; sets nothing
    Kind,         // one bit of the kind mask
    Independent,  // a bit outside the mask, toggled alone
};

struct PictureBoxDesc {
    std::string_view label;
    int id;
    std::uint32_t bit;
    PictureBoxRole role;
    std::optional<FilePreparation> file;  // how a checked box prepares the open-file dialog
};

struct PictureDialogDesc {
    std::span<const PictureBoxDesc> boxes;  // in the order of the grid and of the file preparation
    std::uint32_t kind_mask;
    int select_file_id;
};

// The window's background dialog: "no background" and the four background kinds of WindowModeBits.
const PictureDialogDesc& window_picture_desc();
// The object's picture dialog: "no background", the three background kinds of ObjectModeBits (the
// spare bit 3 of the mask has no box and goes with any kind click) and "zeiger image" on its own.
const PictureDialogDesc& object_picture_desc();

class PictureFileModel {
public:
    explicit PictureFileModel(const PictureDialogDesc& desc);

    // The text into the field, the whole word stored, then the kind update.
    void set_text_mode(const wxString& text, std::uint32_t mode);
    // A click that leaves the box at `checked`; then the kind update with the field's text.
    void click(int index, bool checked, const wxString& field_text);
    // The boxes from the word, the file buttons, the open-file preparation and the last text.
    void update_kind(const wxString& field_text);

    std::uint32_t mode() const { return mode_; }
    const PictureDialogDesc& desc() const { return desc_; }
    int box_count() const { return static_cast<int>(desc_.boxes.size()); }
    bool box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
    int find(std::string_view label) const;
    // "select file", "set relative" and "set absolute" show unless the no-kind box is on.
    bool file_buttons_shown() const { return buttons_shown_; }

    // The open-file dialog as the last update prepared it (empty before any kind asked for one).
    const wxString& file_title() const { return file_title_; }
    std::optional<SettingsFolder> file_folder() const { return file_folder_; }
    const wxString& file_wildcard() const { return file_wildcard_; }
    const wxString& last_text() const { return last_text_; }

private:
    const PictureDialogDesc& desc_;
    std::uint32_t mode_ = 0;
    std::vector<bool> boxes_;
    bool buttons_shown_ = false;
    wxString file_title_;
    std::optional<SettingsFolder> file_folder_;
    wxString file_wildcard_;
    wxString last_text_;
};

// "set absolute": the name made absolute against the folder (".." and "~" resolved).
wxString absolute_file_path(const wxString& name, const wxString& folder);
// "set relative": the name relative to the folder.
wxString relative_file_path(const wxString& name, const wxString& folder);

}  // namespace zov
