#pragma once
// Character calls.

// The upper-case form of a character in any script; a character without one comes back as it is.
wchar_t xvt_str_convert_wchar_to_upper(wchar_t c);
