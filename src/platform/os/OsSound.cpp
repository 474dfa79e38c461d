#include "platform/os/OsSound.h"

#include "platform/os/OsWaveFile.h"

#include <alsa/asoundlib.h>

namespace {

// Opens without waiting for a busy device, then plays blocking.
snd_pcm_t* OpenPlayback(const std::string& device)
{
    snd_pcm_t* handle = nullptr;
    if (snd_pcm_open(&handle, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return nullptr;
    if (snd_pcm_nonblock(handle, 0) < 0) {
        snd_pcm_close(handle);
        return nullptr;
    }
    return handle;
}

bool WriteFrames(snd_pcm_t* handle, const OsWaveFile& wave)
{
    const std::size_t frameBytes = static_cast<std::size_t>(wave.GetChannels() * wave.GetBitsPerSample() / 8);
    const std::uint8_t* data = wave.GetSamples().data();
    std::size_t left = wave.GetFrameCount();
    while (left > 0) {
        const snd_pcm_sframes_t written = snd_pcm_writei(handle, data, left);
        if (written < 0) {
            if (snd_pcm_recover(handle, static_cast<int>(written), 1) < 0)
                return false;
            continue;
        }
        data += static_cast<std::size_t>(written) * frameBytes;
        left -= static_cast<std::size_t>(written);
    }
    return snd_pcm_drain(handle) >= 0;
}

} // namespace

OsSound::OsSound(std::string device) : device(std::move(device))
{
}

bool OsSound::HasSoundDevice() const
{
    snd_pcm_t* handle = OpenPlayback(device);
    if (handle == nullptr)
        return false;
    snd_pcm_close(handle);
    return true;
}

bool OsSound::PlayWaveFile(const std::string& path) const
{
    const auto wave = OsWaveFile::Read(path);
    if (!wave || wave->GetFrameCount() == 0)
        return false;
    snd_pcm_t* handle = OpenPlayback(device);
    if (handle == nullptr)
        return false;
    const snd_pcm_format_t format = wave->GetBitsPerSample() == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    const bool played = snd_pcm_set_params(handle, format, SND_PCM_ACCESS_RW_INTERLEAVED,
                                           static_cast<unsigned>(wave->GetChannels()),
                                           static_cast<unsigned>(wave->GetSampleRate()), 1, 500000) >= 0 &&
                        WriteFrames(handle, *wave);
    snd_pcm_close(handle);
    return played;
}
