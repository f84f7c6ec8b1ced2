// What a data file does to the program's three fonts (application, alternate, terminal) and how it
// stores them: the settings implement it with real fonts. The readers and writers of data files reach
// the fonts only through it, so they need no display and link no toolkit GUI.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "document/Records.h"

namespace zov {

// The three font descriptions as a text data file's font lines hold them (ISO 8859-1 bytes); an absent
// one leaves its font as it is.
struct StoredFontDescriptions {
    std::optional<std::string> application;
    std::optional<std::string> alternate;
    std::optional<std::string> terminal;
};

class DataFileFonts {
public:
    virtual ~DataFileFonts();

    // A text file's font lines made into the fonts; the descriptions another platform wrote (each made
    // a default font of its point size) are added to `replaced`.
    virtual void take_text_file_fonts(const StoredFontDescriptions& lines, std::vector<wxString>& replaced) = 0;
    // The fonts as a text data file stores them.
    virtual StoredFontDescriptions text_file_fonts() const = 0;
    // A binary file's font block made into the fonts, and the fonts into a font block.
    virtual void take_font_block(const FontBlock& block) = 0;
    virtual void give_font_block(FontBlock& block) const = 0;
};

}  // namespace zov
