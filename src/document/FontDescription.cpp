#include "document/FontDescription.h"

#include "document/ForeignFont.h"
#include "document/Text.h"

namespace zov {

wxString font_description(const wxFont& font) { return font.IsOk() ? font.GetNativeFontInfoDesc() : wxString(); }

std::string font_description_bytes(const wxFont& font) { return wx_to_latin1_lossy(font_description(font)); }

wxFont font_from_description(const wxString& description) {
    // Another platform's description would silently become this toolkit's default size.
    if (const auto latin1 = wx_to_latin1(description)) {
        if (const auto foreign = foreign_font_description(*latin1))
            return wxFont(wxFontInfo(foreign->point_size > 0 ? foreign->point_size : kFallbackFontPointSize));
    }
    wxFont font;
    if (!description.empty() && font.SetNativeFontInfo(description) && font.IsOk()) {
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

void apply_font_descriptions(const FontBlock& block, RuntimeSettings& settings) {
    settings.terminal_font = font_from_description(field_to_wx(block.terminal_font));
    settings.application_font = font_from_description(field_to_wx(block.application_font));
    settings.alternate_font = font_from_description(field_to_wx(block.alternate_font));
}

}  // namespace zov
