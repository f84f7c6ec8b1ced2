#include "document/TextDataFile.h"

#include "document/Documents.h"
#include "document/FontDescription.h"
#include "document/ForeignFont.h"
#include "document/Text.h"

namespace zov {

wxFont text_file_font(std::string_view description, TextFileResult& result) {
    if (const auto foreign = foreign_font_description(description)) {
        result.replaced_fonts.push_back(latin1_to_wx(description));
        return wxFont(wxFontInfo(foreign->point_size > 0 ? foreign->point_size : kFallbackFontPointSize));
    }
    return font_from_description(latin1_to_wx(description));
}

TextFileResult read_text_data_file(const wxString& path, AppData& doc, RuntimeSettings* settings) {
    TextFontLines fonts;
    TextFileResult result = read_text_data_file(path, doc, fonts);
    if (settings) {
        if (fonts.application) settings->application_font = text_file_font(*fonts.application, result);
        if (fonts.alternate) settings->alternate_font = text_file_font(*fonts.alternate, result);
        if (fonts.terminal) settings->terminal_font = text_file_font(*fonts.terminal, result);
    } else {
        if (fonts.application) set_field_text(doc.font_block.application_font, *fonts.application);
        if (fonts.alternate) set_field_text(doc.font_block.alternate_font, *fonts.alternate);
        if (fonts.terminal) set_field_text(doc.font_block.terminal_font, *fonts.terminal);
    }
    return result;
}

TextFileResult write_text_data_file(const wxString& path, AppData& A, AppData& C, const RuntimeSettings* settings) {
    TextFontLines fonts;
    if (settings) {
        fonts.application = font_description_bytes(settings->application_font);
        fonts.alternate = font_description_bytes(settings->alternate_font);
        fonts.terminal = font_description_bytes(settings->terminal_font);
    } else {
        fonts.application = std::string(field_text(A.font_block.application_font));
        fonts.alternate = std::string(field_text(A.font_block.alternate_font));
        fonts.terminal = std::string(field_text(A.font_block.terminal_font));
    }
    return write_text_data_file(path, A, C, fonts);
}

TextFileResult read_text_data_file(const wxString& path) {
    return read_text_data_file(path, *documents().current, &settings());
}

TextFileResult write_text_data_file(const wxString& path) {
    DocumentSet& docs = documents();
    return write_text_data_file(path, *docs.A, *docs.C, &settings());
}

}  // namespace zov
