#include "platform/os/OsWaveFile.h"

#include "platform/collect/BoundedFileRead.h"

namespace {

std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::uint16_t Read16(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

bool HasTag(const std::vector<std::uint8_t>& bytes, std::size_t at, const char* tag)
{
    return bytes.size() >= at + 4 && bytes[at] == tag[0] && bytes[at + 1] == tag[1] && bytes[at + 2] == tag[2] &&
           bytes[at + 3] == tag[3];
}

} // namespace

std::optional<OsWaveFile> OsWaveFile::Read(const std::string& path)
{
    const BoundedFileRead::Result file = BoundedFileRead::Of(path, kMaxFileSize);
    if (file.outcome != BoundedFileRead::Outcome::Read)
        return std::nullopt;
    return Parse(std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.end()));
}

std::optional<OsWaveFile> OsWaveFile::Parse(const std::vector<std::uint8_t>& bytes)
{
    if (!HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE"))
        return std::nullopt;
    OsWaveFile wave;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (size > bytes.size() - body)
            return std::nullopt;
        if (HasTag(bytes, at, "fmt ") && size >= 16) {
            if (Read16(bytes, body) != 1)
                return std::nullopt;
            wave.channels = Read16(bytes, body + 2);
            wave.sampleRate = static_cast<int>(Read32(bytes, body + 4));
            wave.bitsPerSample = Read16(bytes, body + 14);
            haveFormat = true;
        } else if (HasTag(bytes, at, "data") && haveFormat) {
            wave.samples.assign(bytes.begin() + static_cast<std::ptrdiff_t>(body),
                                bytes.begin() + static_cast<std::ptrdiff_t>(body + size));
            const bool sane = wave.channels >= 1 && wave.channels <= 8 && wave.sampleRate > 0 &&
                              (wave.bitsPerSample == 8 || wave.bitsPerSample == 16);
            return sane ? std::optional<OsWaveFile>(std::move(wave)) : std::nullopt;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

std::size_t OsWaveFile::GetFrameCount() const
{
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * static_cast<std::size_t>(bitsPerSample / 8);
    return frameBytes == 0 ? 0 : samples.size() / frameBytes;
}
