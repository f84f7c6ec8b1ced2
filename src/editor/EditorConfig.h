// The editor's configuration store: 48 keys at the root of a configuration object, read at start into
// EditorSettings and document A's file path, written back by "programm quit". The caller gives the
// configuration object (the editor: open_editor_configuration(); tests: a file of their own), so nothing
// here needs a display. The tool font travels as its native description; start-up makes the font.
#pragma once

#include <memory>

#include <wx/confbase.h>
#include <wx/fileconf.h>
#include <wx/string.h>

#include "document/AppData.h"
#include "document/EditorSettings.h"
#include "document/UserPrompt.h"

namespace zov {

inline constexpr const char* kConfigAppName = "zov_wx";
inline constexpr const char* kConfigVendorName = "tarvex";
inline constexpr const char* kConfigFailedMessage = "Lesen der ini werte gescheitert";
inline constexpr const char* kConfigFailedCaption = "weiter ?";
inline constexpr int kConfigKeyCount = 48;

// The editor's store: the toolkit's file store for "zov_wx"/"tarvex" with a per-user local file and a
// global file. Values are taken as written: "$NAME" in a folder is not replaced from the environment.
std::unique_ptr<wxFileConfig> open_editor_configuration();

struct ConfigurationRead {
    bool complete = false;  // every key but ZovStartmode was there and readable
    wxString tool_font;     // ToolFont as stored; empty when missing
};

// Reads the 48 keys in their order. LastFile goes to the document's file path (empty when missing),
// ZovStartmode to the start-mode flag (false when missing, never a failure). When any other key is
// missing or an integer key holds no 32-bit number, the message is shown once (a box with an OK
// button) and the rectangles,
// new-element layouts, folders and default file take their defaults under data_folder.
ConfigurationRead read_configuration(wxConfigBase& config, EditorSettings& settings, AppData& document,
                                     const wxString& data_folder, UserPrompt& prompt);

// What the frames and pages give back at exit.
struct ExitGeometry {
    SettingsRect main_frame;
    SettingsRect draw_window;
    SettingsRect command_graph;
    SettingsRect action_graph;
    SettingsRect system_text;
};

// Takes the geometry into the settings and writes the 48 keys in their order; mode and colour words
// with the top bit set go out as negative numbers. True when the store was written.
bool write_configuration(wxConfigBase& config, EditorSettings& settings, const AppData& document,
                         const wxString& tool_font, const ExitGeometry& geometry);

// The defaults that replace a failed read.
void apply_configuration_defaults(EditorSettings& settings, const wxString& data_folder);

}  // namespace zov
