// The fonts of the settings as the data files store them: native font descriptions.
//
// Making a font from its description needs the toolkit's GUI initialised (a display); the
// descriptions themselves and the FontBlock image do not.
#pragma once

#include <string>

#include <wx/font.h>
#include <wx/string.h>

#include "document/EditorSettings.h"
#include "document/Records.h"

namespace zov {

// Point size of the font made when a stored description gives none the toolkit can use.
inline constexpr int kFallbackFontPointSize = 10;

// The native description of a font; empty for a font that is not valid.
wxString font_description(const wxFont& font);

// The same as the data files store it: ISO 8859-1 bytes, "_" for a character without such a form.
std::string font_description_bytes(const wxFont& font);

// The font a stored description names; a valid default font when the description is empty or unusable,
// of the stored point size when it is another platform's description that carries one.
wxFont font_from_description(const wxString& description);

// Application, alternate and terminal font descriptions of the settings into the block's three fields,
// each cut to 99 bytes so that it stays NUL-terminated. Characters without an ISO 8859-1 form become "_".
void store_font_descriptions(const RuntimeSettings& settings, FontBlock& block);

// The block's three descriptions into the application, alternate and terminal fonts of the settings.
void apply_font_descriptions(const FontBlock& block, RuntimeSettings& settings);

}  // namespace zov
