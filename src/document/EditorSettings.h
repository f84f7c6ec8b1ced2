// The settings record with its fonts, in the two builds the programs keep:
//   RuntimeSettings - start mode, drawing window and main frame rectangles, the four fonts, the folders
//                     and default file, the new-element layouts. What both programs hold; the painters
//                     and the data-file readers work on this part.
//   EditorSettings  - adds the graph and report window rectangles and the colour-dialog data.
// Constructing either needs no display; the fonts start empty (not valid) until start-up sets them.
#pragma once

#include <memory>
#include <vector>

#include <wx/colourdata.h>
#include <wx/font.h>

#include "document/DataFileFonts.h"
#include "document/SettingsRecord.h"

namespace zov {

struct RuntimeSettings : SettingsRecord, DataFileFonts {
    explicit RuntimeSettings(const wxString& data_folder);
    ~RuntimeSettings() override = default;
    RuntimeSettings(const RuntimeSettings&) = delete;
    RuntimeSettings& operator=(const RuntimeSettings&) = delete;

    wxFont application_font;  // texts of keys and objects; "s:af!" in data files
    wxFont alternate_font;    // texts whose zoom word has the alternate bit; "s:bf!"
    wxFont terminal_font;     // terminal windows; "s:tf!"
    wxFont tool_font;         // the editor's panels and dialogs

    // What a data file does to the three fonts above and how it stores them.
    void take_text_file_fonts(const StoredFontDescriptions& lines, std::vector<wxString>& replaced) override;
    StoredFontDescriptions text_file_fonts() const override;
    void take_font_block(const FontBlock& block) override;
    void give_font_block(FontBlock& block) const override;
};

struct EditorSettings : RuntimeSettings {
    explicit EditorSettings(const wxString& data_folder);

    SettingsRect action_graph_rect;
    SettingsRect command_graph_rect;
    SettingsRect system_text_rect;
    wxColourData colour_data;  // current and 16 custom colours shared by every colour dialog
};

// Makes `settings` the process's settings (nullptr: none). The process's home owns them, registers
// them and takes them back before they go; a second record while one is registered is refused (false).
bool register_settings(RuntimeSettings* settings);

// The process's settings; aborts when none are registered.
RuntimeSettings& settings();

// The editor build of the process's settings, or nullptr in the runtime.
EditorSettings* editor_settings();

}  // namespace zov
