#pragma once
// The extended attributes of a file that a safe save replaces, its POSIX ACLs among them
// (they are kept as the attributes "system.posix_acl_access" and "system.posix_acl_default"):
// the replacement takes them all before its first byte, or the save is refused.

#include <string>

class SafeFileAttributes {
public:
    // Gives the open file `to` every extended attribute of the file at `from` (not followed
    // if it is a link). A file system without extended attributes has none to give. False,
    // with `failure` naming the attribute and the cause and `errorNumber` set, when one cannot
    // be read or kept.
    static bool Copy(const std::string& from, int to, std::string& failure, int& errorNumber);
};
