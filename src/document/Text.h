// Texts of records: fixed ISO 8859-1 fields holding a NUL-terminated string.
//
// Conversions to and from the toolkit's strings are explicit ISO 8859-1, never the locale's encoding.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <wx/string.h>

#include "document/Records.h"

namespace zov {

// The string held in a field: up to its first NUL, never past its end.
std::string_view field_text(const char* field, std::size_t size);

template <std::size_t N>
std::string_view field_text(const char (&field)[N]) {
    return field_text(field, N);
}

// Stores bytes as the field's string: cut to size - 1 bytes, NUL-terminated, the rest zeroed.
void set_field_text(char* field, std::size_t size, std::string_view bytes);

template <std::size_t N>
void set_field_text(char (&field)[N], std::string_view bytes) {
    set_field_text(field, N, bytes);
}

// A name keeps at most 29 characters.
std::string_view cut_name(std::string_view bytes);
void set_name(char (&name)[kNameFieldSize], std::string_view bytes);

// ISO 8859-1 bytes to a toolkit string; every byte is one character.
wxString latin1_to_wx(std::string_view bytes);

template <std::size_t N>
wxString field_to_wx(const char (&field)[N]) {
    return latin1_to_wx(field_text(field));
}

// A toolkit string as ISO 8859-1 bytes; nothing when a character has no ISO 8859-1 form or is NUL.
std::optional<std::string> wx_to_latin1(const wxString& text);

// A toolkit string as ISO 8859-1 bytes to be stored whatever it holds: a character without an
// ISO 8859-1 form, and NUL, becomes "_".
std::string wx_to_latin1_lossy(const wxString& text);

// Text typed by a user as stored: every character outside 7-bit ASCII, and NUL, becomes "_".
std::string user_text_to_ascii(const wxString& text);

}  // namespace zov
