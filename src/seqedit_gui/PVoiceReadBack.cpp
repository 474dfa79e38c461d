#include "seqedit_gui/PVoiceReadBack.h"

#include "platform/os/OsSound.h"

#include <cctype>
#include <filesystem>

PVoiceReadBack::PVoiceReadBack(std::string homeFolder, std::string soundDevice)
    : wavesFolder(std::move(homeFolder) + "Waves/"), soundDevice(std::move(soundDevice)),
      worker([this](std::stop_token stop) { Run(stop); })
{
}

PVoiceReadBack::~PVoiceReadBack()
{
    worker.request_stop();
    wake.notify_all();
}

std::optional<std::string> PVoiceReadBack::WavePathOf(char letter) const
{
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (upper < 'A' || upper > 'Z')
        return std::nullopt;
    return wavesFolder + upper + ".WAV";
}

bool PVoiceReadBack::HasSoundDevice() const
{
    return OsSound(soundDevice).HasSoundDevice();
}

void PVoiceReadBack::Speak(char letter)
{
    std::optional<std::string> path = WavePathOf(letter);
    if (!path)
        return;
    {
        std::lock_guard lock(mutex);
        if (pending.size() >= kMaxPending)
            return;
        pending.push_back(std::move(*path));
    }
    wake.notify_one();
}

void PVoiceReadBack::WaitUntilQuiet()
{
    std::unique_lock lock(mutex);
    quiet.wait(lock, [this] { return pending.empty() && !playing; });
}

void PVoiceReadBack::Run(std::stop_token stop)
{
    const OsSound sound(soundDevice);
    std::optional<bool> hasDevice;
    std::unique_lock lock(mutex);
    while (wake.wait(lock, stop, [this] { return !pending.empty(); })) {
        const std::string path = std::move(pending.front());
        pending.pop_front();
        playing = true;
        lock.unlock();
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            if (!hasDevice)
                hasDevice = sound.HasSoundDevice();
            if (*hasDevice) {
                ++played;
                sound.PlayWaveFile(path);
            }
        }
        lock.lock();
        playing = false;
        quiet.notify_all();
    }
    pending.clear();
    quiet.notify_all();
}
