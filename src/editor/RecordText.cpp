/*
 * Turns typed text into single-byte record text, which the store functions then hand to the setter
 * for their field.
 */
#include "editor/RecordText.h"

#include "document/Text.h"

namespace zov {

std::string user_text_to_latin1(const wxString& text) {
    std::string out;
    out.reserve(text.length());
    for (const wxUniChar c : text) {
        const auto v = c.GetValue();
        // U+00E9 becomes byte 0xE9 and U+20AC becomes "_"; a NUL kept as it is would end the
        // stored text early.
        out += (v == 0 || v > 0xFF) ? '_' : static_cast<char>(static_cast<unsigned char>(v));
    }
    return out;
}

void store_name(char (&field)[kNameFieldSize], const wxString& text) { set_name(field, user_text_to_latin1(text)); }

void store_text(char (&field)[kTextFieldSize], const wxString& text) {
    set_field_text(field, user_text_to_latin1(text));
}

void store_command_text(char (&field)[kCommandTextSize], const wxString& text) {
    set_field_text(field, user_text_to_latin1(text));
}

}  // namespace zov
