// Numbers typed by the user, read the same under any locale.
//
// Two integer readers: the panels take whatever number stands at the start of a text (none gives 0,
// too large a number its 32-bit limit); the dialogs take a number only when one stands there and fits
// in 32 bits, and otherwise leave their target as it was. Decimal fractions are written and read with
// "." whatever the locale says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <wx/string.h>

namespace zov {

// Leading blanks, one sign, then the digits up to the first other character; "12abc" is 12, "3.9" is 3,
// "0x10" is 0. No digit gives 0; a number beyond 32 bits gives the nearest 32-bit limit.
std::int32_t read_panel_number(std::string_view text);
std::int32_t read_panel_number(const wxString& text);
inline std::int32_t read_panel_number(const std::string& text) { return read_panel_number(std::string_view(text)); }
inline std::int32_t read_panel_number(const char* text) { return read_panel_number(std::string_view(text)); }

// As read_panel_number, but no digit or a number beyond 32 bits gives no number.
std::optional<std::int32_t> read_dialog_number(std::string_view text);
std::optional<std::int32_t> read_dialog_number(const wxString& text);
inline std::optional<std::int32_t> read_dialog_number(const std::string& text) {
    return read_dialog_number(std::string_view(text));
}
inline std::optional<std::int32_t> read_dialog_number(const char* text) {
    return read_dialog_number(std::string_view(text));
}

// Leading blanks, one sign, digits with at most one ".", an exponent; the rest of the text is ignored.
// "inf", "nan", hexadecimal floats, no digit and values that single precision cannot hold (too large,
// or so small that they would become 0) give no number.
std::optional<float> read_decimal(std::string_view text);
std::optional<float> read_decimal(const wxString& text);
inline std::optional<float> read_decimal(const std::string& text) { return read_decimal(std::string_view(text)); }
inline std::optional<float> read_decimal(const char* text) { return read_decimal(std::string_view(text)); }

// The value with six digits after ".", as the C format "%f" writes it in the C locale (1.5 -> "1.500000").
std::string write_decimal(double value);

// The data file's number columns that are narrower than the record fields they hold.
enum class FileColumn { Dec6, Dec4, Float };

// A value typed for such a field, brought within what its column stores, so that what the user sees is
// what a store keeps. `reason` stays empty while every value fits; each held one adds a line saying,
// for the user, what was typed, what the column holds and what is kept (`what` names the field).
struct ColumnHold {
    wxString reason;
    bool held() const { return !reason.empty(); }
    void add(const wxString& line) { reason += (reason.empty() ? "" : "\n") + line; }
};
std::int32_t hold_to_column(std::int64_t value, FileColumn column, const wxString& what, ColumnHold& hold);
float hold_to_float_column(float value, const wxString& what, ColumnHold& hold);

}  // namespace zov
