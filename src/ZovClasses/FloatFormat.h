// Building and taking apart the float format of an instrument's scale labels:
// prefix, "%", optional "0", width, ".", decimals, "f", postfix.
#pragma once

#include <wx/string.h>

namespace zov {

wxString make_float_format(const wxString& prefix, bool leading_zero, unsigned width, unsigned decimals,
                           const wxString& postfix);

// What follows the first "f" after the first "%"; empty when either is missing.
wxString float_format_postfix(const wxString& format);

// True when the text after the first "%" starts with "0".
bool float_format_leading_zero(const wxString& format);

// The numbers of the conversion, read from their first digit; 0 when there is no digit where the
// number belongs or when it does not fit.
unsigned float_format_width(const wxString& format);
unsigned float_format_decimals(const wxString& format);

}  // namespace zov
