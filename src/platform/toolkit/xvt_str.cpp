#include "platform/toolkit/xvt_str.h"

#include <QChar>

wchar_t xvt_str_convert_wchar_to_upper(wchar_t c)
{
    return static_cast<wchar_t>(QChar::toUpper(static_cast<char32_t>(c)));
}
