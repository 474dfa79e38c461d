#pragma once
// Printing primitives for the print manager: a print window per job, pages, page information.
#include "platform/toolkit/XvtTypes.h"

bool xvt_print_is_valid(const PRINT_RCD* rcd);
// The job's drawing window (device pixels of the printer); null when the job cannot start.
WINDOW xvt_print_create_win(PRINT_RCD* rcd, const char* title);
void xvt_print_destroy_win(WINDOW win);
bool xvt_print_open_page(PRINT_RCD* rcd);
// True once for each open page: a page is one band here.
bool xvt_print_get_next_band();
bool xvt_print_close_page(PRINT_RCD* rcd);
// Runs the job on the GUI thread, as the print manager pages through its queue there.
bool xvt_print_start_thread(bool (*job)(long), long data);

enum XvtEscape { XVT_ESC_GET_PRINTER_INFO = 4000 };
// Page height and width in dots and vertical and horizontal resolution in dots per inch.
bool xvt_app_escape(XvtEscape code, PRINT_RCD* rcd, long* pageHeight, long* pageWidth, long* vertRes,
                    long* horzRes);
// The page set-up dialog; true on OK.
bool xvt_dm_post_page_setup(PRINT_RCD* rcd);
