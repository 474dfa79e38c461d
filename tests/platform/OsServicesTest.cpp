#include "GuiTest.h"

#include "platform/os/OsChildProcess.h"
#include "platform/os/OsErrorText.h"
#include "platform/os/OsKeyStore.h"
#include "platform/os/OsProcess.h"
#include "platform/os/OsProcessHandle.h"
#include "platform/os/OsSound.h"
#include "platform/os/OsWaveFile.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> MakeWave(const std::vector<std::uint8_t>& samples, std::uint16_t format = 1)
{
    const auto u32 = [](std::vector<std::uint8_t>& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const auto u16 = [](std::vector<std::uint8_t>& out, std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    std::vector<std::uint8_t> bytes{'R', 'I', 'F', 'F'};
    u32(bytes, static_cast<std::uint32_t>(36 + samples.size()));
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(bytes, 16);
    u16(bytes, format);
    u16(bytes, 1);
    u32(bytes, 8000);
    u32(bytes, 16000);
    u16(bytes, 2);
    u16(bytes, 16);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    u32(bytes, static_cast<std::uint32_t>(samples.size()));
    bytes.insert(bytes.end(), samples.begin(), samples.end());
    return bytes;
}

fs::path TempFolder()
{
    const fs::path folder = fs::temp_directory_path() / ("vantiro-os-test-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder;
}

class OsServicesTest : public GuiTest {};

TEST_F(OsServicesTest, KeyStoreKeepsValuesUnderTheRuntimeFolder)
{
    OsKeyStore store("PreocessID");
    store.DeleteValue("Clw_ProcessID");
    EXPECT_FALSE(store.GetValue("Clw_ProcessID"));
    ASSERT_TRUE(store.SetValue("Clw_ProcessID", 4242));
    EXPECT_EQ(OsKeyStore("PreocessID").GetValue("Clw_ProcessID"), 4242u);
    EXPECT_EQ(fs::path(store.GetPath()).parent_path().parent_path(), fs::path(std::getenv("XDG_RUNTIME_DIR")));
    EXPECT_EQ(fs::status(store.GetPath()).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    EXPECT_TRUE(store.DeleteValue("Clw_ProcessID"));
    EXPECT_FALSE(store.GetValue("Clw_ProcessID"));
}

TEST_F(OsServicesTest, KeyStoreRefusesNamesThatCouldLeaveItsFolder)
{
    EXPECT_FALSE(OsKeyStore("../escape").SetValue("value", 1));
    EXPECT_FALSE(OsKeyStore("Key").SetValue("bad=name", 1));
    EXPECT_FALSE(OsKeyStore("").GetValue("value"));
}

TEST_F(OsServicesTest, KeyStoreWithoutARuntimeFolderStoresNothing)
{
    const std::string saved = std::getenv("XDG_RUNTIME_DIR");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(OsKeyStore("PreocessID").SetValue("Clw_ProcessID", 1));
    setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

TEST_F(OsServicesTest, ProcessCheckKnowsThisProgramFromOthersAndFromEndedOnes)
{
    EXPECT_TRUE(OsProcess::IsRunningThisProgram(OsProcess::CurrentId()));
    EXPECT_FALSE(OsProcess::IsRunningThisProgram(0));
    const pid_t child = fork();
    if (child == 0) {
        pause();
        _exit(0);
    }
    ASSERT_GT(child, 0);
    // A forked child runs this program file too until it execs.
    EXPECT_TRUE(OsProcess::IsRunningThisProgram(child));
    EXPECT_TRUE(OsProcessHandle(child).End());
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(OsProcess::IsRunning(child));
    EXPECT_FALSE(OsProcess::IsRunningThisProgram(child));
}

TEST_F(OsServicesTest, ProcessCheckTellsAnotherProgramApart)
{
    OsChildProcess sleeper;
    ASSERT_TRUE(sleeper.Start("/bin/sleep", {"30"}));
    EXPECT_TRUE(OsProcess::IsRunning(sleeper.GetProcessId()));
    EXPECT_FALSE(OsProcess::IsRunningThisProgram(sleeper.GetProcessId()));
    EXPECT_TRUE(OsProcess::IsRunningProgram(sleeper.GetProcessId(), fs::canonical("/bin/sleep").string()));
    sleeper.End(100);
    EXPECT_TRUE(sleeper.WaitForEnd(5000));
}

// A handle stays with its process: after it has ended, another process that gets its id (made
// here on purpose through ns_last_pid) is neither taken for it nor ended.
TEST_F(OsServicesTest, AProcessHandleDoesNotReachTheNextProcessOfTheSameId)
{
    if (::access("/proc/sys/kernel/ns_last_pid", W_OK) != 0)
        GTEST_SKIP() << "needs root to choose the id of a new process";
    const std::string sleep = fs::canonical("/bin/sleep").string();
    OsChildProcess first;
    ASSERT_TRUE(first.Start("/bin/sleep", {"30"}));
    const pid_t id = first.GetProcessId();
    const OsProcessHandle handle(id);
    EXPECT_TRUE(handle.RunsProgram(sleep));
    first.End(100);
    ASSERT_TRUE(first.WaitForEnd(5000));
    OsChildProcess second;
    for (int attempt = 0; attempt < 50 && second.GetProcessId() != id; ++attempt) {
        if (second.GetProcessId() > 0) {
            second.End(100);
            second.WaitForEnd(5000);
        }
        std::ofstream("/proc/sys/kernel/ns_last_pid") << id - 1;
        ASSERT_TRUE(second.Start("/bin/sleep", {"30"}));
    }
    ASSERT_EQ(second.GetProcessId(), id) << "no new process got the id";
    EXPECT_FALSE(handle.RunsProgram(sleep));
    EXPECT_FALSE(handle.End());
    EXPECT_TRUE(OsProcess::IsRunning(id));
    second.End(100);
    EXPECT_TRUE(second.WaitForEnd(5000));
}

TEST_F(OsServicesTest, ChildLinesArriveInOrderAndArgumentsStayWhole)
{
    OsChildProcess child;
    std::vector<std::string> lines;
    int exitCode = -1;
    child.OnLine([&lines](const std::string& line) { lines.push_back(line); });
    child.OnFinished([&exitCode](int code, bool) { exitCode = code; });
    ASSERT_TRUE(child.Start("/usr/bin/printf", {"%s\\n%s\\n%s", "first; rm -rf x", "$HOME", "last without end"}));
    EXPECT_TRUE(child.WaitForEnd(5000));
    EXPECT_EQ(lines, (std::vector<std::string>{"first; rm -rf x", "$HOME", "last without end"}));
    EXPECT_EQ(exitCode, 0);
}

TEST_F(OsServicesTest, ChildReadsTheNullDevice)
{
    OsChildProcess child;
    std::vector<std::string> lines;
    child.OnLine([&lines](const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(child.Start("/usr/bin/wc", {"-c"}));
    EXPECT_TRUE(child.WaitForEnd(5000));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(std::atoi(lines[0].c_str()), 0);
}

TEST_F(OsServicesTest, HungChildCanBeEnded)
{
    OsChildProcess child;
    bool finished = false;
    child.OnFinished([&finished](int, bool) { finished = true; });
    ASSERT_TRUE(child.Start("/bin/sh", {"-c", "trap '' TERM; while :; do sleep 1; done"}));
    child.End(200);
    EXPECT_TRUE(child.WaitForEnd(5000));
    EXPECT_TRUE(finished);
}

TEST_F(OsServicesTest, MissingProgramIsReported)
{
    OsChildProcess child;
    EXPECT_FALSE(child.Start("/no/such/program", {}));
    EXPECT_FALSE(child.GetError().empty());
}

TEST_F(OsServicesTest, WaveFilesAreCheckedAgainstTheirLength)
{
    const std::vector<std::uint8_t> samples{1, 0, 2, 0, 3, 0};
    const auto wave = OsWaveFile::Parse(MakeWave(samples));
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->GetFrameCount(), 3u);
    EXPECT_EQ(wave->GetSamples(), samples);
    auto cut = MakeWave(samples);
    cut.resize(cut.size() - 2);
    EXPECT_FALSE(OsWaveFile::Parse(cut));
    EXPECT_FALSE(OsWaveFile::Parse(MakeWave(samples, 3)));
    EXPECT_FALSE(OsWaveFile::Parse({'R', 'I', 'F', 'F'}));
}

// A letter's wave is read whole only from a regular file of at most the limit; a pipe is
// refused without waiting for a writer.
TEST_F(OsServicesTest, WaveFilesAreReadOnlyFromRegularFilesUpToTheLimit)
{
    const fs::path folder = TempFolder();
    const auto write = [&folder](const std::string& name, std::size_t fileSize) {
        const std::vector<std::uint8_t> bytes = MakeWave(std::vector<std::uint8_t>(fileSize - 44, 1));
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    };
    const std::string atLimit = write("A.WAV", OsWaveFile::kMaxFileSize);
    ASSERT_EQ(fs::file_size(atLimit), 1048576u);
    const auto wave = OsWaveFile::Read(atLimit);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->GetSamples().size(), 1048576u - 44);
    EXPECT_FALSE(OsWaveFile::Read(write("B.WAV", OsWaveFile::kMaxFileSize + 1)));
    const fs::path pipe = folder / "C.WAV";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(OsWaveFile::Read(pipe.string()));
    EXPECT_FALSE(OsWaveFile::Read(folder.string()));
    fs::remove_all(folder);
}

TEST_F(OsServicesTest, SoundCheckSaysNoWithoutADeviceAndPlaybackWritesTheSamples)
{
    const fs::path folder = TempFolder();
    const fs::path output = folder / "played.raw";
    const fs::path config = folder / "asound.conf";
    std::ofstream(config) << "pcm.nodevice { type hw card 31 device 0 }\n"
                          << "pcm.tofile { type file slave.pcm \"sink\" file \"" << output.string()
                          << "\" format \"raw\" }\n"
                          << "pcm.sink { type null }\n";
    setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    EXPECT_FALSE(OsSound("nodevice").HasSoundDevice());
    EXPECT_FALSE(OsSound("nodevice").PlayWaveFile((folder / "none.wav").string()));

    std::vector<std::uint8_t> samples;
    for (int i = 0; i < 4000; ++i)
        samples.push_back(static_cast<std::uint8_t>(i * 7));
    const fs::path wavePath = folder / "A.WAV";
    const auto bytes = MakeWave(samples);
    std::ofstream(wavePath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(OsSound("tofile").HasSoundDevice());
    ASSERT_TRUE(OsSound("tofile").PlayWaveFile(wavePath.string()));
    std::ifstream played(output, std::ios::binary);
    const std::vector<std::uint8_t> written((std::istreambuf_iterator<char>(played)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, samples);
    unsetenv("ALSA_CONFIG_PATH");
    fs::remove_all(folder);
}

TEST_F(OsServicesTest, ErrorNumbersHaveTheSystemsText)
{
    EXPECT_EQ(OsErrorText(ENOENT), "No such file or directory");
}

} // namespace
