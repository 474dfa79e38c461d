#include "platform/collect/RWFile.h"

#include "platform/collect/RWExternalErr.h"
#include "platform/collect/SafeFileWriter.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace {

bool PathExists(const std::string& name)
{
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0;
}

} // namespace

RWFile::RWFile(const char* name, const char* mode) : name_(name == nullptr ? "" : name)
{
    onDisk_ = true;
    open(mode);
}

RWFile RWFile::fromMemory(std::string bytes, std::string name)
{
    RWFile file;
    file.name_ = std::move(name);
    file.data_ = std::move(bytes);
    file.valid_ = file.readable_ = file.writable_ = true;
    return file;
}

RWFile::RWFile(RWFile&& other) noexcept
    : name_(std::move(other.name_)), data_(std::move(other.data_)), position_(other.position_),
      error_(std::move(other.error_)), onDisk_(other.onDisk_), valid_(other.valid_),
      readable_(other.readable_), writable_(other.writable_), changed_(other.changed_)
{
    other.changed_ = false;
    other.valid_ = false;
}

RWFile::~RWFile()
{
    // Callers that need to know check Flush(); here the old file at worst stays as it was.
    if (changed_) {
        (void)Flush();
    }
}

void RWFile::open(const char* mode)
{
    std::string_view modeText = mode == nullptr ? (PathExists(name_) ? "r+" : "w+") : mode;
    const bool update = modeText.find('+') != std::string_view::npos;
    switch (modeText.empty() ? '\0' : modeText.front()) {
    case 'r':
        readable_ = true;
        writable_ = update;
        load();
        break;
    case 'w':
        writable_ = true;
        readable_ = update;
        // Like fopen "w": the file ends up empty even if nothing is written.
        changed_ = valid_ = true;
        break;
    default:
        error_ = "Unable to open file " + name_ + ": unknown mode";
        break;
    }
}

void RWFile::load()
{
    std::ifstream in(name_, std::ios::binary);
    if (!in) {
        error_ = "Unable to open file " + name_ + ": " + std::strerror(errno);
        return;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > maxFileSize) {
        error_ = "Unable to read file " + name_ + ": too large";
        return;
    }
    data_.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(data_.data(), size)) {
        data_.clear();
        error_ = "Unable to read file " + name_;
        return;
    }
    valid_ = true;
}

bool RWFile::Exists() const
{
    return onDisk_ ? PathExists(name_) : true;
}

bool RWFile::Exists(const char* name)
{
    return name != nullptr && PathExists(name);
}

bool RWFile::SeekTo(long offset)
{
    if (offset < 0 || static_cast<std::size_t>(offset) > data_.size()) {
        return false;
    }
    position_ = static_cast<std::size_t>(offset);
    return true;
}

bool RWFile::SeekToEnd()
{
    position_ = data_.size();
    return true;
}

bool RWFile::Flush()
{
    if (!changed_ || !onDisk_) {
        return true;
    }
    SafeFileWriter writer(name_);
    writer.write(data_);
    if (!writer.commit()) {
        error_ = writer.error();
        return false;
    }
    changed_ = false;
    return true;
}

void RWFile::Abandon(const std::string& reason)
{
    error_ = "Nothing was written to " + name_ + ": " + reason;
    changed_ = false;
}

void RWFile::requireReadable() const
{
    if (!valid_ || !readable_) {
        throw RWExternalErr("File " + name_ + " is not open for reading");
    }
}

void RWFile::requireWritable() const
{
    if (!valid_ || !writable_) {
        throw RWExternalErr("File " + name_ + " is not open for writing");
    }
}

const char* RWFile::take(std::size_t count)
{
    requireReadable();
    if (count > RemainingBytes()) {
        throw RWExternalErr("File " + name_ + " is damaged: " + std::to_string(count) +
                            " bytes wanted at offset " + std::to_string(position_) + ", " +
                            std::to_string(RemainingBytes()) + " left");
    }
    const char* start = data_.data() + position_;
    position_ += count;
    return start;
}

void RWFile::put(const void* bytes, std::size_t count)
{
    requireWritable();
    if (count == 0) {
        return;
    }
    if (count > maxFileSize - position_) {
        throw RWExternalErr("File " + name_ + " would grow too large");
    }
    if (position_ + count > data_.size()) {
        data_.resize(position_ + count);
    }
    std::memcpy(data_.data() + position_, bytes, count);
    position_ += count;
    changed_ = true;
}

template <class T>
void RWFile::writeLittleEndian(T value)
{
    using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                    std::conditional_t<sizeof(T) == 4, std::uint32_t,
                                                       std::conditional_t<sizeof(T) == 2,
                                                                          std::uint16_t,
                                                                          std::uint8_t>>>;
    auto bits = std::bit_cast<Bits>(value);
    unsigned char bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes[i] = static_cast<unsigned char>(bits & 0xFFu);
        bits = static_cast<Bits>(bits >> 8);
    }
    put(bytes, sizeof(T));
}

template <class T>
T RWFile::readLittleEndian()
{
    using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                    std::conditional_t<sizeof(T) == 4, std::uint32_t,
                                                       std::conditional_t<sizeof(T) == 2,
                                                                          std::uint16_t,
                                                                          std::uint8_t>>>;
    const auto* bytes = reinterpret_cast<const unsigned char*>(take(sizeof(T)));
    Bits bits = 0;
    for (std::size_t i = sizeof(T); i-- > 0;) {
        bits = static_cast<Bits>((bits << 8) | bytes[i]);
    }
    return std::bit_cast<T>(bits);
}

static_assert(sizeof(short) == 2 && sizeof(int) == 4 && sizeof(float) == 4 &&
              sizeof(double) == 8);

void RWFile::Write(char value) { writeLittleEndian(value); }
void RWFile::Write(unsigned char value) { writeLittleEndian(value); }
void RWFile::Write(short value) { writeLittleEndian(value); }
void RWFile::Write(unsigned short value) { writeLittleEndian(value); }
void RWFile::Write(int value) { writeLittleEndian(value); }
void RWFile::Write(unsigned int value) { writeLittleEndian(value); }
void RWFile::Write(float value) { writeLittleEndian(value); }
void RWFile::Write(double value) { writeLittleEndian(value); }

void RWFile::Write(const char* bytes, std::size_t count)
{
    put(bytes, count);
}

void RWFile::WriteString(std::string_view text)
{
    if (text.size() > maxFileSize) {
        throw RWExternalErr("File " + name_ + ": string too long to store");
    }
    Write(static_cast<unsigned int>(text.size()));
    put(text.data(), text.size());
}

void RWFile::Read(char& value) { value = readLittleEndian<char>(); }
void RWFile::Read(unsigned char& value) { value = readLittleEndian<unsigned char>(); }
void RWFile::Read(short& value) { value = readLittleEndian<short>(); }
void RWFile::Read(unsigned short& value) { value = readLittleEndian<unsigned short>(); }
void RWFile::Read(int& value) { value = readLittleEndian<int>(); }
void RWFile::Read(unsigned int& value) { value = readLittleEndian<unsigned int>(); }
void RWFile::Read(float& value) { value = readLittleEndian<float>(); }
void RWFile::Read(double& value) { value = readLittleEndian<double>(); }

void RWFile::Read(char* bytes, std::size_t count)
{
    const char* source = take(count);
    if (count > 0) {
        std::memcpy(bytes, source, count);
    }
}

std::string RWFile::ReadString()
{
    unsigned int length = 0;
    Read(length);
    return std::string(take(length), length);
}
