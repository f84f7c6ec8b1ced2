/*
 * Converts fonts to stored descriptions and back. Storing turns a font into its native
 * description, then into ISO 8859-1 bytes for a FontBlock field or a text file line; loading runs
 * the other way and falls back to a default font where the description is of no use. The
 * RuntimeSettings methods connect this to the data file readers and writers, and the last two
 * functions supply the shared documents and settings to the fuller overloads.
 */
#include "document/FontDescription.h"

#include "document/Documents.h"
#include "document/ForeignFont.h"
#include "document/Text.h"
#include "document/TextDataFile.h"

namespace zov {

wxString font_description(const wxFont& font) { return font.IsOk() ? font.GetNativeFontInfoDesc() : wxString(); }

std::string font_description_bytes(const wxFont& font) { return wx_to_latin1_lossy(font_description(font)); }

wxFont font_from_description(const wxString& description) {
    // Another platform's description would silently become this toolkit's default size.
    if (const auto latin1 = wx_to_latin1(description)) {
        // "0;-16;..." with fifteen fields is a height of 16 pixels, 16 * 72 / 96 = 12, so the
        // default font is made at 12 points. A list without a readable size has point_size 0 and
        // gets 10.
        if (const auto foreign = foreign_font_description(*latin1))
            return wxFont(wxFontInfo(foreign->point_size > 0 ? foreign->point_size : kFallbackFontPointSize));
    }
    wxFont font;
    if (!description.empty() && font.SetNativeFontInfo(description) && font.IsOk()) {
        // The face is usable but the size is not: keep the face and set just the size.
        if (font.GetPointSize() <= 0) font.SetPointSize(kFallbackFontPointSize);
        return font;
    }
    return wxFont(wxFontInfo(kFallbackFontPointSize));
}

void store_font_descriptions(const RuntimeSettings& settings, FontBlock& block) {
    set_field_text(block.application_font, font_description_bytes(settings.application_font));
    set_field_text(block.alternate_font, font_description_bytes(settings.alternate_font));
    set_field_text(block.terminal_font, font_description_bytes(settings.terminal_font));
}

// Replaces all three fonts: an empty field yields the default font, not the one set before.
void apply_font_descriptions(const FontBlock& block, RuntimeSettings& settings) {
    settings.terminal_font = font_from_description(field_to_wx(block.terminal_font));
    settings.application_font = font_from_description(field_to_wx(block.application_font));
    settings.alternate_font = font_from_description(field_to_wx(block.alternate_font));
}

// Checks for a foreign list itself, ahead of font_from_description(), to record the description in
// replaced_fonts. An empty or unusable native description also ends in the default font, but
// without a record.
wxFont text_file_font(std::string_view description, TextFileResult& result) {
    if (const auto foreign = foreign_font_description(description)) {
        result.replaced_fonts.push_back(latin1_to_wx(description));
        return wxFont(wxFontInfo(foreign->point_size > 0 ? foreign->point_size : kFallbackFontPointSize));
    }
    return font_from_description(latin1_to_wx(description));
}

// A font whose line is absent keeps its present value. The local result merely collects the
// replaced descriptions, which are appended so that entries already in the caller's list stay.
void RuntimeSettings::take_text_file_fonts(const StoredFontDescriptions& lines, std::vector<wxString>& replaced) {
    TextFileResult result;
    if (lines.application) application_font = text_file_font(*lines.application, result);
    if (lines.alternate) alternate_font = text_file_font(*lines.alternate, result);
    if (lines.terminal) terminal_font = text_file_font(*lines.terminal, result);
    replaced.insert(replaced.end(), result.replaced_fonts.begin(), result.replaced_fonts.end());
}

StoredFontDescriptions RuntimeSettings::text_file_fonts() const {
    // Filled by position, so the order here must match the members of StoredFontDescriptions.
    return {font_description_bytes(application_font), font_description_bytes(alternate_font),
            font_description_bytes(terminal_font)};
}

void RuntimeSettings::take_font_block(const FontBlock& block) { apply_font_descriptions(block, *this); }

void RuntimeSettings::give_font_block(FontBlock& block) const { store_font_descriptions(*this, block); }

// Reads into whichever document is current, whereas the write below takes A whichever is current.
TextFileResult read_text_data_file(const wxString& path) {
    return read_text_data_file(path, *documents().current, &settings());
}

TextFileResult write_text_data_file(const wxString& path) {
    DocumentSet& docs = documents();
    return write_text_data_file(path, *docs.A, *docs.C, &settings());
}

}  // namespace zov
