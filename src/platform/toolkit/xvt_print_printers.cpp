#include "platform/toolkit/xvt_print_printers.h"

#include <QPrinterInfo>

bool xvt_print_has_printer()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}
