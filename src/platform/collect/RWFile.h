#pragma once
// The binary file store: 16- and 32-bit integers, floats and doubles little-endian, strings
// with their length, and collectables (RWCollectable.h).
//
// The whole file lives in memory. A file opened for reading is loaded at once (up to
// maxFileSize); every read is checked against what is left and throws RWExternalErr naming
// the file when the input is too short. A file opened for writing is built in memory and
// written through SafeFileWriter by Flush() or, failing that, by the destructor, so the file
// on disk is replaced whole or not at all.

#include "platform/collect/CollectableRestoreTable.h"
#include "platform/collect/CollectableSaveTable.h"

#include <cstddef>
#include <string>
#include <string_view>

class RWFile {
public:
    static constexpr std::size_t maxFileSize = 256u << 20;

    // Modes as for fopen: "r" reads an existing file, "w" starts empty and replaces the file
    // on Flush, "+" adds the other direction ("r+" loads and may rewrite); "b" and "t" change
    // nothing. Without a mode an existing file is opened "r+", a missing one "w+".
    explicit RWFile(const char* name, const char* mode = nullptr);
    // A store over bytes in memory (readable and writable) that is never written to disk.
    static RWFile fromMemory(std::string bytes, std::string name = "memory");

    RWFile(RWFile&& other) noexcept;
    RWFile& operator=(RWFile&&) = delete;
    RWFile(const RWFile&) = delete;
    RWFile& operator=(const RWFile&) = delete;
    ~RWFile();

    // The file opened as asked (for reading: it existed, was readable and not too large).
    bool isValid() const { return valid_; }
    const char* GetName() const { return name_.c_str(); }
    // Whether the file exists on disk (a file in memory always does).
    bool Exists() const;
    static bool Exists(const char* name);
    bool IsEmpty() const { return data_.empty(); }
    // The content as it stands, e.g. what a store in memory holds.
    const std::string& bytes() const { return data_; }

    long CurOffset() const { return static_cast<long>(position_); }
    std::size_t RemainingBytes() const { return data_.size() - position_; }
    bool Eof() const { return position_ >= data_.size(); }
    // Moves the position; false (and no move) past the end.
    bool SeekTo(long offset);
    bool SeekToBegin() { return SeekTo(0); }
    bool SeekToEnd();

    // Writes the content through SafeFileWriter when it changed. False, with ErrorText()
    // naming the file, when it could not be written; the old file is then untouched.
    bool Flush();
    bool Error() const { return !error_.empty(); }
    const std::string& ErrorText() const { return error_; }
    void ClearErr() { error_.clear(); }
    // Gives up the changes made since the last Flush, e.g. after a failed save, so that
    // neither Flush nor the destructor writes them; Error() then holds the reason.
    void Abandon(const std::string& reason);

    void Write(char value);
    void Write(unsigned char value);
    void Write(short value);
    void Write(unsigned short value);
    void Write(int value);
    void Write(unsigned int value);
    void Write(float value);
    void Write(double value);
    // Raw bytes, no length.
    void Write(const char* bytes, std::size_t count);
    // A 32-bit length and the bytes.
    void WriteString(std::string_view text);

    void Read(char& value);
    void Read(unsigned char& value);
    void Read(short& value);
    void Read(unsigned short& value);
    void Read(int& value);
    void Read(unsigned int& value);
    void Read(float& value);
    void Read(double& value);
    void Read(char* bytes, std::size_t count);
    std::string ReadString();

    CollectableSaveTable& saveTable() { return saveTable_; }
    CollectableRestoreTable& restoreTable() { return restoreTable_; }

private:
    RWFile() = default;
    void open(const char* mode);
    void load();
    void requireReadable() const;
    void requireWritable() const;
    const char* take(std::size_t count);
    void put(const void* bytes, std::size_t count);
    template <class T>
    void writeLittleEndian(T value);
    template <class T>
    T readLittleEndian();

    std::string name_;
    std::string data_;
    std::size_t position_ = 0;
    std::string error_;
    bool onDisk_ = false;
    bool valid_ = false;
    bool readable_ = false;
    bool writable_ = false;
    bool changed_ = false;
    CollectableSaveTable saveTable_;
    CollectableRestoreTable restoreTable_;
};
