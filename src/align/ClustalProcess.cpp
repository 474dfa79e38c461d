#include "align/ClustalProcess.h"

#include "align/ClustalRun.h"
#include "align/ClustalRunCode.h"
#include "platform/os/OsKeyStore.h"
#include "platform/os/OsProcess.h"
#include "platform/os/OsProcessHandle.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace {

std::string ProgramFile(const std::string& program)
{
    std::error_code ignored;
    const std::filesystem::path file = std::filesystem::weakly_canonical(program, ignored);
    return file.empty() ? program : file.string();
}

std::string HowItEnded(int exitCode, bool crashed)
{
    if (crashed)
        return "The aligner was stopped before it finished the alignment.";
    return "The aligner ended before it finished the alignment (exit status " + std::to_string(exitCode) + ").";
}

} // namespace

ClustalProcess::ClustalProcess(std::vector<RWCString> commandLine, RWCString runFolder, ClustalRun& owner)
    : owner_(owner), commandLine_(std::move(commandLine)), runFolder_(std::move(runFolder))
{
    child_.OnLine([this](const std::string& line) { TakeLine(line); });
    child_.OnFinished([this](int exitCode, bool crashed) { Finish(exitCode, crashed); });
}

bool ClustalProcess::Start()
{
    if (commandLine_.empty()) {
        Fail("No aligner program was given.");
        return false;
    }
    const std::string program = commandLine_.front().str();
    EndStaleProcess(program);
    std::vector<std::string> arguments;
    for (std::size_t i = 1; i < commandLine_.size(); ++i)
        arguments.push_back(commandLine_[i].str());
    child_.SetWorkingFolder(runFolder_.str());
    if (!child_.Start(program, arguments)) {
        Fail("Unable to start the aligner " + program + ": " + child_.GetError());
        return false;
    }
    RecordProcessId(program, child_.GetProcessId());
    running_ = 1;
    return true;
}

void ClustalProcess::Fail(const std::string& reason)
{
    owner_.SetErrorText(RWCString(" " + reason));
    owner_.IsOutputReady(kClustalError);
    owner_.IsOutputReady(kClustalEnd);
}

void ClustalProcess::Terminate()
{
    child_.End();
    running_ = 0;
}

bool ClustalProcess::WaitForEnd(int timeoutMs)
{
    return child_.WaitForEnd(timeoutMs);
}

void ClustalProcess::TakeLine(const std::string& line)
{
    if (sawEndBanner_ || running_ == 0)
        return;
    sawEndBanner_ = line == ClustalRun::endBanner;
    owner_.ParseOutput(RWCString(line));
}

void ClustalProcess::Finish(int exitCode, bool crashed)
{
    if (sawEndBanner_)
        return;
    if (running_ != 0) {
        owner_.SetErrorText(RWCString(" " + HowItEnded(exitCode, crashed)));
        owner_.IsOutputReady(kClustalError);
    }
    running_ = 0;
    owner_.IsOutputReady(kClustalEnd);
}

std::string ClustalProcess::ValueNameFor(const std::string& program)
{
    // FNV-1a of the program file: the key store takes letters, digits and '_' in its names.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : ProgramFile(program)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(valueName) + "_" + digits;
}

void ClustalProcess::RecordProcessId(const std::string& program, pid_t id)
{
    OsKeyStore(keyName).SetValue(ValueNameFor(program), static_cast<std::uint32_t>(id));
}

void ClustalProcess::EndStaleProcess(const std::string& program)
{
    const std::optional<std::uint32_t> recorded = OsKeyStore(keyName).GetValue(ValueNameFor(program));
    if (!recorded)
        return;
    const auto id = static_cast<pid_t>(*recorded);
    if (id == OsProcess::CurrentId())
        return;
    const OsProcessHandle stale(id);
    if (stale.RunsProgram(ProgramFile(program)))
        stale.End();
}
