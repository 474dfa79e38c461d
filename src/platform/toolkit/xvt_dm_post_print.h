#pragma once
// The system's print dialog, in which the user chooses the printer (or a file) for a job.
#include "platform/toolkit/XvtTypes.h"

// True when the user confirmed; the record then holds the choice.
bool xvt_dm_post_print(PRINT_RCD* rcd);
