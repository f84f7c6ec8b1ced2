#include "document/EditorSettings.h"

#include <cstdio>
#include <cstdlib>

#include <wx/colour.h>

namespace zov {

namespace {
RuntimeSettings* g_settings = nullptr;  // never destroyed: painters may still read fonts during exit
}

RuntimeSettings::RuntimeSettings(const wxString& data_folder) : SettingsRecord(data_folder) {}

EditorSettings::EditorSettings(const wxString& data_folder) : RuntimeSettings(data_folder) {
    colour_data.SetChooseFull(true);
    for (int i = 0; i < wxColourData::NUM_CUSTOM; ++i) {
        const auto grey = static_cast<unsigned char>(16 * i);
        colour_data.SetCustomColour(i, wxColour(grey, grey, grey));
    }
}

void install_settings(std::unique_ptr<RuntimeSettings> settings) {
    if (!settings) return;
    if (g_settings) {
        std::fputs("zov: settings installed twice; keeping the first\n", stderr);
        return;
    }
    g_settings = settings.release();
}

RuntimeSettings& settings() {
    if (!g_settings) {
        std::fputs("zov: settings used before start-up created them\n", stderr);
        std::abort();
    }
    return *g_settings;
}

EditorSettings* editor_settings() { return dynamic_cast<EditorSettings*>(g_settings); }

}  // namespace zov
