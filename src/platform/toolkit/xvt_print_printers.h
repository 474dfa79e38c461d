#pragma once
// Whether the system offers a printer at all; without one the print manager prints to a PDF
// file that the user names.
bool xvt_print_has_printer();
