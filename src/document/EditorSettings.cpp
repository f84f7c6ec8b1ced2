/*
 * Builds the settings records and keeps one unowned pointer to the process's record, which must be
 * registered before settings() is called.
 */
#include "document/EditorSettings.h"

#include <cstdio>
#include <cstdlib>

#include <wx/colour.h>

namespace zov {

namespace {
RuntimeSettings* g_settings = nullptr;  // owned by the process's home
}

RuntimeSettings::RuntimeSettings(const wxString& data_folder) : SettingsRecord(data_folder) {}

EditorSettings::EditorSettings(const wxString& data_folder) : RuntimeSettings(data_folder) {
    colour_data.SetChooseFull(true);
    for (int i = 0; i < wxColourData::NUM_CUSTOM; ++i) {
        // A ramp from black in steps of 16; with 16 custom colours the last is 240, which still
        // fits the byte.
        const auto grey = static_cast<unsigned char>(16 * i);
        colour_data.SetCustomColour(i, wxColour(grey, grey, grey));
    }
}

bool register_settings(RuntimeSettings* settings) {
    if (settings && g_settings && g_settings != settings) {
        std::fputs("zov: a second settings record registered; keeping the first\n", stderr);
        return false;
    }
    g_settings = settings;
    return true;
}

RuntimeSettings& settings() {
    if (!g_settings) {
        std::fputs("zov: settings used before start-up created them\n", stderr);
        std::abort();
    }
    return *g_settings;
}

// The cast gives null for a plain RuntimeSettings and also when nothing is registered, so this
// never aborts.
EditorSettings* editor_settings() { return dynamic_cast<EditorSettings*>(g_settings); }

}  // namespace zov
