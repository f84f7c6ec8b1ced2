/*
 * Moves text between the records' fixed byte fields and wxString. Reading pairs field_text with
 * latin1_to_wx; writing first converts, refusing or replacing what does not fit, then stores
 * through set_field_text or set_name.
 */
#include "document/Text.h"

#include <algorithm>
#include <cstring>

namespace zov {

// The view points into the field itself and spans all size bytes when no NUL is found.
std::string_view field_text(const char* field, std::size_t size) {
    const void* nul = std::memchr(field, '\0', size);
    return {field, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : size};
}

void set_field_text(char* field, std::size_t size, std::string_view bytes) {
    if (size == 0) return;
    const std::size_t n = std::min(bytes.size(), size - 1);
    if (n > 0) std::memmove(field, bytes.data(), n);  // may be a view of this very field; an empty one may be null
    // Clears the whole tail, so a NUL always remains and no older text lingers in the record
    // image.
    std::memset(field + n, 0, size - n);
}

std::string_view cut_name(std::string_view bytes) { return bytes.substr(0, std::min(bytes.size(), kNameMaxChars)); }

// The field could take 31 characters; cutting to 29 first leaves bytes 29 to 31 zero.
void set_name(char (&name)[kNameFieldSize], std::string_view bytes) { set_field_text(name, cut_name(bytes)); }

wxString latin1_to_wx(std::string_view bytes) {
    wxString out;
    out.reserve(bytes.size());
    // Each byte is its own code point; wxUniChar(char) would go through the locale instead.
    for (const char c : bytes) out += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return out;
}

std::optional<std::string> wx_to_latin1(const wxString& text) {
    std::string out;
    out.reserve(text.length());
    for (const wxUniChar c : text) {
        const auto v = c.GetValue();
        // An embedded NUL would end the text early in field_text.
        if (v == 0 || v > 0xFF) return std::nullopt;
        out += static_cast<char>(static_cast<unsigned char>(v));
    }
    return out;
}

std::string wx_to_latin1_lossy(const wxString& text) {
    std::string out;
    out.reserve(text.length());
    for (const wxUniChar c : text) {
        const auto v = c.GetValue();
        out += (v == 0 || v > 0xFF) ? '_' : static_cast<char>(static_cast<unsigned char>(v));
    }
    return out;
}

std::string user_text_to_ascii(const wxString& text) {
    std::string out;
    out.reserve(text.length());
    for (const wxUniChar c : text) {
        const auto v = c.GetValue();
        // 0xE4 becomes '_' here, though wx_to_latin1_lossy keeps it.
        out += (v == 0 || v > 0x7F) ? '_' : static_cast<char>(v);
    }
    return out;
}

}  // namespace zov
