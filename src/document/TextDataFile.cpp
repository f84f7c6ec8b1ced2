/*
 * Joins the display-free reader and writer to the place where fonts live. With settings, the three
 * font descriptions are exchanged through the DataFileFonts interface; without, they pass as text
 * to and from the document's FontBlock. The file itself is handled by the overloads that take
 * TextFontLines.
 */
#include "document/TextDataFile.h"

#include "document/Text.h"

namespace zov {

DataFileFonts::~DataFileFonts() = default;

TextFileResult read_text_data_file(const wxString& path, AppData& doc, DataFileFonts* settings) {
    TextFontLines fonts;
    TextFileResult result = read_text_data_file(path, doc, fonts);
    if (settings) {
        settings->take_text_file_fonts({fonts.application, fonts.alternate, fonts.terminal}, result.replaced_fonts);
    } else {
        // A font line missing from the file leaves its field as it was; an empty one clears it.
        if (fonts.application) set_field_text(doc.font_block.application_font, *fonts.application);
        if (fonts.alternate) set_field_text(doc.font_block.alternate_font, *fonts.alternate);
        if (fonts.terminal) set_field_text(doc.font_block.terminal_font, *fonts.terminal);
    }
    return result;
}

TextFileResult write_text_data_file(const wxString& path, AppData& A, AppData& C, const DataFileFonts* settings) {
    TextFontLines fonts;
    if (settings) {
        const StoredFontDescriptions stored = settings->text_file_fonts();
        fonts.application = stored.application;
        fonts.alternate = stored.alternate;
        fonts.terminal = stored.terminal;
    } else {
        // All three are set, even when a field is empty.
        fonts.application = std::string(field_text(A.font_block.application_font));
        fonts.alternate = std::string(field_text(A.font_block.alternate_font));
        fonts.terminal = std::string(field_text(A.font_block.terminal_font));
    }
    return write_text_data_file(path, A, C, fonts);
}

}  // namespace zov
