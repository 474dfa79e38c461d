#pragma once
// Synchronous playback of PCM wave files through ALSA.
#include <string>

class OsSound {
public:
    // device: an ALSA PCM name.
    explicit OsSound(std::string device = "default");

    // Whether the device opens for playback; no device answers no at once.
    bool HasSoundDevice() const;
    // Plays the whole file and returns when it has been played; false when the file is not a
    // PCM wave or the device cannot play it.
    bool PlayWaveFile(const std::string& path) const;

private:
    std::string device;
};
