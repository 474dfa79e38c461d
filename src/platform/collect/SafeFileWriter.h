#pragma once
// Writes a file so that it is replaced whole or not at all: the content is gathered in
// memory, then commit() writes it to a temporary file in the same folder, checks every write,
// flushes it to the disk and renames it over the old file. A failure leaves the old file as it
// was and error() names the file and the cause.

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

class SafeFileWriter {
public:
    explicit SafeFileWriter(std::filesystem::path target);
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Where text writers (e.g. an RWpostream) put the content.
    std::ostream& stream() { return content_; }
    void write(std::string_view bytes);

    [[nodiscard]] bool commit();
    const std::string& error() const { return error_; }
    const std::filesystem::path& target() const { return target_; }

private:
    bool fail(const std::string& step, int errorNumber);
    bool writeTemporary(int descriptor, std::string_view bytes);

    std::filesystem::path target_;
    std::ostringstream content_;
    std::string error_;
};
