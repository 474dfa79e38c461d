#pragma once
// Speaks letters from the wave files Waves/A.WAV ... Z.WAV of the home folder. Playing happens
// on a worker of its own, so typing never waits for a sound; without a sound device or a wave
// file the letter is simply not spoken.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class PVoiceReadBack {
public:
    // soundDevice: the ALSA name of the device that speaks.
    explicit PVoiceReadBack(std::string homeFolder, std::string soundDevice = "default");
    ~PVoiceReadBack();
    PVoiceReadBack(const PVoiceReadBack&) = delete;
    PVoiceReadBack& operator=(const PVoiceReadBack&) = delete;

    bool HasSoundDevice() const;
    // Queues the letter (A to Z, either case); anything else is ignored. Returns at once.
    void Speak(char letter);
    // The wave file of the letter, or nothing when it is not a letter A to Z.
    std::optional<std::string> WavePathOf(char letter) const;
    // Waits until every queued letter has been dealt with (for the tests and the shut-down).
    void WaitUntilQuiet();
    // How many letters went to the sound device.
    std::size_t GetPlayedCount() const { return played; }

private:
    // Letters queued while the worker is busy beyond this many are dropped: the voice never lags
    // far behind the keys.
    static constexpr std::size_t kMaxPending = 4;

    void Run(std::stop_token stop);

    std::string wavesFolder;
    std::string soundDevice;
    std::atomic<std::size_t> played = 0;
    std::mutex mutex;
    std::condition_variable_any wake;
    std::condition_variable_any quiet;
    std::deque<std::string> pending;
    bool playing = false;
    std::jthread worker;
};
