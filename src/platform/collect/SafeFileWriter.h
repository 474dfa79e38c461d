#pragma once
// Writes a file so that it is replaced whole or not at all: the content is gathered in
// memory, then commit() writes it to a temporary file in the same folder, checks every write,
// flushes it to the disk and renames it over the old file. A failure leaves the old file as it
// was and error() names the file and the cause. A file the user may not write is refused, not
// replaced. The kernel follows symbolic links to the file that is replaced; a link to nothing,
// or a loop of links, is refused. The temporary is the user's alone until it has the old file's
// owner, group and mode (as far as the user may give them) and its extended attributes and ACLs
// (or the save is refused), all before its first byte. A named pipe, device, socket or folder
// at the target's place is refused, never replaced by a regular file.

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

class SafeFileTarget;

class SafeFileWriter {
public:
    explicit SafeFileWriter(std::filesystem::path target);
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Where text writers (e.g. an RWpostream) put the content.
    std::ostream& stream() { return content_; }
    void write(std::string_view bytes);

    [[nodiscard]] bool commit();
    // Whether commit() would be refused before writing anything (a missing folder or one that
    // may not be written, a pipe in the file's place, a read-only file), with error() and
    // errorNumber() set as commit() sets them.
    [[nodiscard]] bool checkTarget();
    const std::string& error() const { return error_; }
    // The system's error number of the failure (EACCES for a read-only target); 0 after success.
    int errorNumber() const { return errorNumber_; }
    // Whether the failure was the existing file's own refusal to be written over, rather than
    // its folder's or the disk's.
    bool fileWasReadOnly() const { return fileWasReadOnly_; }
    // Why the thing at the target's place may not be replaced ("it is a named pipe, not a
    // regular file"); empty unless that was the failure.
    const std::string& targetRefusal() const { return targetRefusal_; }
    // After a save that could not keep the old file's owner or group: what the user is told.
    const std::string& notice() const { return notice_; }
    const std::filesystem::path& target() const { return target_; }

    // The call that writes the temporary file; tests put a failing one in its place to stand
    // for a full disk. Returns the call it replaces.
    using WriteCall = ssize_t (*)(int descriptor, const void* bytes, std::size_t count);
    static WriteCall ReplaceWriteCall(WriteCall call);
    // Where notices go as each save ends, e.g. a message box; none by default.
    using NoticeSink = void (*)(const std::string& notice);
    static NoticeSink ReplaceNoticeSink(NoticeSink sink);

private:
    bool checkTarget(SafeFileTarget& target);
    bool fail(const std::string& step, int errorNumber);
    bool failBecause(const std::string& reason, int errorNumber);
    bool prepareTemporary(int descriptor, const struct stat* old);
    bool keepAttributes(int descriptor, const SafeFileTarget& target);
    bool writeTemporary(int descriptor, std::string_view bytes);

    std::filesystem::path target_;
    std::ostringstream content_;
    std::string error_;
    std::string notice_;
    std::string targetRefusal_;
    int errorNumber_ = 0;
    bool fileWasReadOnly_ = false;
};
