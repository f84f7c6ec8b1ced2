// The display-free part of the settings: start mode, window rectangles, default folders and file,
// and the layout of new elements. The fonts and the colour data live in EditorSettings.h.
#pragma once

#include <array>
#include <cstdint>

#include <wx/string.h>

namespace zov {

struct SettingsRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Start folders of the file dialogs, in the settings' order.
enum class SettingsFolder : int {
    Pixmaps = 0,    // "PixMapDir"
    Bitmaps = 1,    // "BitMapDir"
    Images = 2,     // "ImageDir"
    Patterns = 3,   // "MusterDir"
    PlotFiles = 4,  // "PlottDir"
    Functions = 5,  // "FunctionDir"
    Examples = 6,   // "UserDir"
};
inline constexpr int kSettingsFolderCount = 7;

// Layout of a newly created key, window or object.
struct NewKeyLayout {
    std::int32_t width = 20;
    std::int32_t height = 20;
    std::uint32_t mode = 0;
    std::uint32_t field_colour = 0;
    std::uint32_t text_colour = 0;
    std::uint32_t alternate_mode = 0;
    std::uint32_t alternate_field_colour = 0;
    std::uint32_t alternate_text_colour = 0;
};

struct NewWindowLayout {
    std::int32_t width = 20;
    std::int32_t height = 20;
    std::uint32_t field_colour = 0;
    std::uint32_t text_colour = 0;
    std::uint32_t mode = 0;
};

struct NewObjectLayout {
    std::int32_t width = 20;
    std::int32_t height = 20;
    std::uint32_t field_colour = 0;
    std::uint32_t text_colour = 0;
    std::uint32_t mode = 0;
};

// Default folder under a data folder, with '/' separators ("<data>/graphics/pixmaps", ...).
wxString default_folder_path(const wxString& data_folder, SettingsFolder folder);

// The application file the editor falls back on: "<data>/example/default.ndat".
wxString default_file_path(const wxString& data_folder);

// The program's data folder: the folder of its executable. Needs the toolkit initialised.
wxString program_data_folder();

struct SettingsRecord {
    explicit SettingsRecord(const wxString& data_folder);

    wxString& folder(SettingsFolder f) { return folders[static_cast<std::size_t>(f)]; }
    const wxString& folder(SettingsFolder f) const { return folders[static_cast<std::size_t>(f)]; }

    bool start_mode = false;            // reopen the last file at start
    SettingsRect draw_window_rect;
    SettingsRect main_frame_rect;
    std::array<wxString, kSettingsFolderCount> folders;
    wxString default_file;
    NewKeyLayout new_key;
    NewWindowLayout new_window;
    NewObjectLayout new_object;
};

}  // namespace zov
