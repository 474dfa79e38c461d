#pragma once
// What the panel tests design on: the lambda phage genome that Debian's bowtie2-examples ships,
// the program's default preferences, and a design run to its end.

#include "panel/PTileDesigner.h"
#include "panel/PTileProgress.h"
#include "primer/PAnalysisSettings.h"
#include "store/PPreferences.h"
#include "support/ProgramRun.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class PanelRun {
public:
    static constexpr const char* kLambdaFile = "/usr/share/doc/bowtie2/examples/reference/lambda_virus.fa.gz";

    // The genome's letters; none when the package is not installed.
    static std::optional<std::string> LambdaGenome()
    {
        if (!std::filesystem::exists(kLambdaFile))
            return std::nullopt;
        const ProgramRun run = ProgramRun::Of({"zcat", kLambdaFile});
        if (run.status != 0)
            return std::nullopt;
        std::string letters;
        const std::size_t body = run.output.find('\n');
        for (std::size_t i = body; i < run.output.size(); ++i) {
            if (run.output[i] != '\n' && run.output[i] != '\r')
                letters += run.output[i];
        }
        return letters;
    }

    // Records the progress and cancels once that many amplicons have been asked for.
    class Progress : public PTileProgress {
    public:
        explicit Progress(int cancelAfter = -1) : itsCancelAfter(cancelAfter) {}
        void Advance(int64_t done, int64_t total, const std::string& status) override
        {
            monotonic = monotonic && done >= lastDone && done <= total;
            lastDone = done;
            reports.push_back(done);
            lastTotal = total;
            lastStatus = status;
        }
        bool IsCancelled() override { return itsCancelAfter >= 0 && polls++ >= itsCancelAfter; }

        int64_t lastDone = 0;
        int64_t lastTotal = 0;
        std::string lastStatus;
        // The bases done at each report.
        std::vector<int64_t> reports;
        int polls = 0;
        bool monotonic = true;

    private:
        int itsCancelAfter;
    };

    PanelRun() : preferences(PPreferences::MakeDefaults()) { preferences.ApplyAnalysisConditions(); }

    PTileDesign Design(const PTileRequest& request, const PTileReference& reference, PTileProgress& progress)
    {
        PTileDesigner designer(request, reference, PAnalysisSettings::Current().GetConditions());
        return designer.Run(progress);
    }
    PTileDesign Design(const PTileRequest& request, const PTileReference& reference)
    {
        Progress progress;
        return Design(request, reference, progress);
    }

    PPreferences preferences;
};
