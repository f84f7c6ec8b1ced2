/*
 * Joins the parts of a float format into one text and reads them back from it. Each reader parses
 * the whole format afresh from its first percent sign, so no order of calls is needed. From
 * "p%05.2f bar" they get a leading zero, width 5, decimals 2 and the postfix " bar".
 */
#include "ZovClasses/FloatFormat.h"

#include <limits>

namespace zov {

namespace {

// Text after the first '%', empty when there is none.
wxString after_percent(const wxString& format) {
    const int p = format.Find('%');
    return p == wxNOT_FOUND ? wxString() : format.Mid(static_cast<size_t>(p) + 1);
}

// Text up to the first c (all of it when there is none).
wxString before(const wxString& text, wxUniChar c) {
    const int p = text.Find(c);
    return p == wxNOT_FOUND ? text : text.Left(static_cast<size_t>(p));
}

unsigned leading_unsigned(const wxString& text) {
    unsigned long long value = 0;
    bool any = false;
    for (wxUniChar c : text) {
        if (c < '0' || c > '9') break;
        any = true;
        value = value * 10 + (c.GetValue() - '0');
        // Tested after each digit, so value is back in range before the next multiplication and a
        // long run of digits cannot wrap.
        if (value > std::numeric_limits<unsigned>::max()) return 0;
    }
    return any ? static_cast<unsigned>(value) : 0;
}

}  // namespace

wxString make_float_format(const wxString& prefix, bool leading_zero, unsigned width, unsigned decimals,
                           const wxString& postfix) {
    wxString text = prefix;
    text << '%';
    if (leading_zero) text << '0';
    text << width << '.' << decimals << 'f' << postfix;
    return text;
}

wxString float_format_postfix(const wxString& format) {
    const wxString rest = after_percent(format);
    const int f = rest.Find('f');
    return f == wxNOT_FOUND ? wxString() : rest.Mid(static_cast<size_t>(f) + 1);
}

bool float_format_leading_zero(const wxString& format) { return after_percent(format).StartsWith("0"); }

// A leading zero does not change the number, and without a point the digits are still read: "%8f"
// gives 8.
unsigned float_format_width(const wxString& format) { return leading_unsigned(before(after_percent(format), '.')); }

unsigned float_format_decimals(const wxString& format) {
    const wxString rest = after_percent(format);
    const int point = rest.Find('.');
    const wxString after_point = point == wxNOT_FOUND ? wxString() : rest.Mid(static_cast<size_t>(point) + 1);
    return leading_unsigned(before(after_point, 'f'));
}

}  // namespace zov
