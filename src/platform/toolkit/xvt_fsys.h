#pragma once
// File-system calls: folders, path parsing and joining, attributes, listings, removal.
#include "platform/toolkit/XvtTypes.h"

#include <optional>
#include <string>
#include <vector>

enum XvtFileAttr { XVT_FILE_ATTR_EXIST = 1, XVT_FILE_ATTR_DIRECTORY = 2, XVT_FILE_ATTR_READ = 3,
                   XVT_FILE_ATTR_WRITE = 4, XVT_FILE_ATTR_SIZE = 5 };

bool xvt_fsys_get_dir(DIRECTORY* dir);
bool xvt_fsys_set_dir(const DIRECTORY* dir);
// The folder that was current when the program started.
bool xvt_fsys_get_default_dir(DIRECTORY* dir);
void xvt_fsys_save_dir();
void xvt_fsys_restore_dir();
bool xvt_fsys_convert_dir_to_str(const DIRECTORY* dir, std::string* text);
// Fails when the text names no existing folder.
bool xvt_fsys_convert_str_to_dir(const std::string& text, DIRECTORY* dir);
// volume is "/" for an absolute path; folder is the path between volume and leaf.
bool xvt_fsys_parse_pathname(const std::string& path, std::string* volume, std::string* folder,
                             std::string* leaf);
bool xvt_fsys_build_pathname(std::string* path, const std::string& volume, const std::string& folder,
                             const std::string& leaf);
long xvt_fsys_get_file_attr(const FILE_SPEC* spec, XvtFileAttr attr);
// Names in the current folder that match the pattern ('*' and '?', either case; empty = all), in name
// order; folders only when withFolders. Nothing when the folder cannot be read.
std::optional<std::vector<std::string>> xvt_fsys_list_files(const std::string& pattern, bool withFolders,
                                                            bool filesToo = true);
bool xvt_fsys_rem_file(const FILE_SPEC* spec);
std::string xvt_fsys_spec_path(const FILE_SPEC& spec);

// Wildcard match of a whole name, '*' any run and '?' one character; letters match in either case.
bool xvt_fsys_match_pattern(const std::string& pattern, const std::string& name);
