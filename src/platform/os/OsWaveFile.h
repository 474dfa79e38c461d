#pragma once
// A PCM wave file read into memory, with every length checked against the file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class OsWaveFile {
public:
    // A spoken letter lasts well under the 1.7 s between letters of a read-back: even as 16-bit
    // stereo at 48 kHz that is under 330 kB.
    static constexpr std::size_t kMaxFileSize = 1u << 20;

    // Nothing when the file is not a regular file, is larger than kMaxFileSize, cannot be read
    // or is not 8- or 16-bit PCM.
    static std::optional<OsWaveFile> Read(const std::string& path);
    static std::optional<OsWaveFile> Parse(const std::vector<std::uint8_t>& bytes);

    int GetChannels() const { return channels; }
    int GetSampleRate() const { return sampleRate; }
    int GetBitsPerSample() const { return bitsPerSample; }
    const std::vector<std::uint8_t>& GetSamples() const { return samples; }
    std::size_t GetFrameCount() const;

private:
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::uint8_t> samples;
};
