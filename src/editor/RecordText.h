// Texts typed in the editor stored into record fields, and record fields shown in controls.
//
// Stored texts are ISO 8859-1 bytes, converted explicitly and never through the locale. A character
// without an ISO 8859-1 form (and NUL) is stored as "_", as the live preview shows it, so that the rest
// of what was typed is kept. Names keep 29 characters, element texts and file names 199, command
// texts 79; each is followed by NUL bytes to the end of its field.
#pragma once

#include <string>

#include <wx/string.h>

#include "document/Records.h"

namespace zov {

// Every character as its ISO 8859-1 byte; "_" for a character outside ISO 8859-1 and for NUL.
std::string user_text_to_latin1(const wxString& text);

void store_name(char (&field)[kNameFieldSize], const wxString& text);
void store_text(char (&field)[kTextFieldSize], const wxString& text);
void store_command_text(char (&field)[kCommandTextSize], const wxString& text);

}  // namespace zov
