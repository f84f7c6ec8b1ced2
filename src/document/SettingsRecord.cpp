#include "document/SettingsRecord.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace zov {

namespace {

constexpr const char* kFolderPaths[kSettingsFolderCount] = {
    "graphics/pixmaps", "graphics/bitmap", "graphics/image", "graphics/pattern",
    "graphics/plott",   "functions",       "example",
};

wxString under(const wxString& data_folder, const char* sub_path) {
    wxString base = data_folder;
    while (base.length() > 1 && base.Last() == '/') base.RemoveLast();
    if (base.empty()) return wxString::FromAscii(sub_path);
    if (base == "/") return "/" + wxString::FromAscii(sub_path);
    return base + "/" + wxString::FromAscii(sub_path);
}

}  // namespace

wxString default_folder_path(const wxString& data_folder, SettingsFolder folder) {
    const int i = static_cast<int>(folder);
    if (i < 0 || i >= kSettingsFolderCount) return data_folder;
    return under(data_folder, kFolderPaths[i]);
}

wxString default_file_path(const wxString& data_folder) { return under(data_folder, "example/default.ndat"); }

// The executable's folder, as on the desktop system the programs come from: the toolkit's
// <prefix>/share folder does not exist for a program run where it was built.
wxString program_data_folder() { return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(); }

SettingsRecord::SettingsRecord(const wxString& data_folder) : default_file(default_file_path(data_folder)) {
    for (int i = 0; i < kSettingsFolderCount; ++i)
        folders[static_cast<std::size_t>(i)] = default_folder_path(data_folder, static_cast<SettingsFolder>(i));
}

}  // namespace zov
