#pragma once
// Message boxes and standard dialogs. Message texts take printf-style formats.
#include "platform/toolkit/XvtTypes.h"

#include <functional>
#include <string>
#include <vector>

enum ASK_RESPONSE { RESP_DEFAULT = 1, RESP_2 = 2, RESP_3 = 3 };
enum FL_STATUS { FL_BAD = 0, FL_CANCEL = 1, FL_OK = 2 };

#define XVT_PRINTF(formatIndex) __attribute__((format(printf, formatIndex, formatIndex + 1)))

void xvt_dm_post_note(const char* format, ...) XVT_PRINTF(1);
void xvt_dm_post_warning(const char* format, ...) XVT_PRINTF(1);
void xvt_dm_post_error(const char* format, ...) XVT_PRINTF(1);
// Shows the message, then ends the application through the fatal handler.
void xvt_dm_post_fatal_exit(const char* format, ...) XVT_PRINTF(1);
// Two or three buttons (button3 may be null); the first is the default.
ASK_RESPONSE xvt_dm_post_ask(const char* button1, const char* button2, const char* button3, const char* format,
                             ...) XVT_PRINTF(4);

// spec->dir is the starting folder and spec->type the file type (extension without the dot);
// on FL_OK spec->dir and spec->name hold the choice.
FL_STATUS xvt_dm_post_file_open(FILE_SPEC* spec, const char* prompt);
// One or more existing files, offered under the types of the list (e.g. "FASTA (*.fa *.fasta)")
// and under all files; on FL_OK chosen holds their full paths.
FL_STATUS xvt_dm_post_files_open(const DIRECTORY& start, const std::vector<std::string>& types, const char* prompt,
                                 std::vector<std::string>& chosen);
FL_STATUS xvt_dm_post_file_save(FILE_SPEC* spec, const char* prompt);
// A save box for a file that text is appended to: it names a new file or an existing one,
// without asking whether to replace it.
FL_STATUS xvt_dm_post_file_append(FILE_SPEC* spec, const char* prompt);
FL_STATUS xvt_dm_post_dir_sel(DIRECTORY* dir, const char* prompt);

// What a fatal exit does after its message; the default leaves the application orderly.
void xvt_dm_set_fatal_handler(std::function<void(const std::string&)> handler);
