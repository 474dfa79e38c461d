// The aligner adapter, installed as data/clustalw: takes the program's "/NAME=value" options,
// runs clustalw on the run's private folder and reports its progress and result in the
// aligner protocol on standard output, the end banner last.
#include "aligner/AlignerOptions.h"
#include "aligner/AlignerOutput.h"
#include "aligner/ClustalwChild.h"
#include "aligner/ClustalwTranslator.h"
#include "aligner/ProtocolWriter.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum ExitStatus { kAligned = 0, kFailed = 1, kBadOptions = 2, kStopped = 3 };

// clustalw 2.1 from the Debian package; VANTIRO_CLUSTALW names another one (tests use it).
std::string ClustalwProgram()
{
    const char* chosen = std::getenv("VANTIRO_CLUSTALW");
    return chosen != nullptr && *chosen != '\0' ? chosen : "/usr/bin/clustalw";
}

// Why a run that wrote no alignment failed, when clustalw gave no error line.
std::string FailureText(const ClustalwChild::Outcome& outcome, const ClustalwTranslator& translator)
{
    if (!outcome.exited)
        return "clustalw was ended by signal " + std::to_string(outcome.signal) + " (" + strsignal(outcome.signal) + ")";
    if (!translator.LastUnknownLine().empty())
        return translator.LastUnknownLine();
    return "clustalw ended with status " + std::to_string(outcome.status) + " and wrote no alignment";
}

// The error, unless clustalw has told it already, then the end banner.
int Finish(ProtocolWriter& writer, const std::string& error, int status)
{
    if (!error.empty())
        writer.Write(ClustalwTranslator::ErrorMessage(error));
    writer.Write(ProtocolWriter::endBanner);
    return status;
}

// A failed or stopped run leaves no part of an alignment that could be taken for its result,
// and removes nothing that it did not make.
int Align(const AlignerOptions& options, ProtocolWriter& writer)
{
    AlignerOutput output(options.GetOutputFile());
    std::string error;
    if (!output.Create(error))
        return Finish(writer, error, kFailed);
    ClustalwTranslator translator;
    const ClustalwChild::Outcome outcome = ClustalwChild::Run(
        ClustalwProgram(), options.ClustalwArguments(output.GetWorkingFile()), options.GetRunFolder(),
        [&](const std::string& line) {
            if (const auto message = translator.Translate(line); message && !writer.Write(*message))
                ClustalwChild::Stop();
        });
    if (!outcome.started)
        return Finish(writer, outcome.error, kFailed);
    if (outcome.stopRequested || writer.IsReaderGone())
        return kStopped;
    if (outcome.exited && outcome.status == 0 && output.HasAlignment())
        return output.Keep(error) ? Finish(writer, std::string(), kAligned) : Finish(writer, error, kFailed);
    return Finish(writer, translator.ToldError() ? std::string() : FailureText(outcome, translator), kFailed);
}

} // namespace

int main(int argc, char** argv)
{
    ClustalwChild::WatchSignals();
    ProtocolWriter writer;
    writer.Write(ProtocolWriter::startBanner);
    AlignerOptions options;
    if (!options.Parse(std::vector<std::string>(argv + 1, argv + argc)))
        return Finish(writer, options.GetError(), kBadOptions);
    return Align(options, writer);
}
