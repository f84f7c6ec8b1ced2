// Reading and writing text data files (".ndat", ".nsub") with the fonts of the settings.
//
// The reader fills a document and sets the application, alternate and terminal fonts of the settings
// from the file's "s:af!", "s:bf!" and "s:tf!" lines; the writer stores document A with those fonts.
// Making fonts needs the toolkit's GUI (a display). Without settings (tools, tests) the descriptions
// are kept as text in the document's FontBlock instead, as the binary reader and writer keep them.
#pragma once

#include <string_view>

#include <wx/string.h>

#include "document/AppData.h"
#include "document/DataFileFonts.h"
#include "document/TextData.h"

class wxFont;  // made by the settings library; this header stays display-free

namespace zov {

// Reads the file into `doc` without clearing it first (the caller clears when it needs an empty
// document). With `settings`, a font line sets the matching font; a description written on another
// platform gives a default font of the stored point size (where it can be read) and is noted in the
// result. Without, each description goes into the matching FontBlock field (cut to 99 bytes).
TextFileResult read_text_data_file(const wxString& path, AppData& doc, DataFileFonts* settings);

// Normalises A (its old state into C) and writes it with the fonts of `settings`, or without settings
// with the descriptions in A's FontBlock.
TextFileResult write_text_data_file(const wxString& path, AppData& A, AppData& C, const DataFileFonts* settings);

// The same on the process's documents and settings: reads into the current document, writes A with C.
// (With the settings' fonts, in the settings library.)
TextFileResult read_text_data_file(const wxString& path);
TextFileResult write_text_data_file(const wxString& path);

// The font a stored description stands for: this toolkit's own descriptions as they are, another
// platform's as a default font of its point size (noted in `result`), an empty one as a default font.
// (In the settings library: it makes a font.)
wxFont text_file_font(std::string_view description, TextFileResult& result);

}  // namespace zov
