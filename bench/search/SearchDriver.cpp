// The pair search as a program of its own, for the fresh-process benchmark: it starts as the
// program does (heap policy), opens a design document on the 50,000-base random template with
// the default preferences, runs the automatic pair search with the default criteria and
// reports, when the results are there, the pairs found and its page faults so far.
#include "PTemplateMaker.h"

#include "store/PPreferences.h"
#include "platform/heap/OsHeapPolicy.h"
#include "search/PHeadlessSearchProgress.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchEngine.h"
#include "support/SilentMessages.h"
#include "cli/PHeadlessDesignHost.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--default-policy") != 0) {
        OsHeapPolicy::KeepFreedMemory();
    }
    const std::string text = PTemplateMaker::Random(50000, 7);
    PPreferences preferences = PPreferences::MakeDefaults();
    preferences.ApplyAnalysisConditions();
    SilentMessages messages;
    PHeadlessDesignHost desktop{nullptr};
    PDesignSource source;
    source.sequence = text;
    source.antisense = PTemplateMaker::Complement(text);
    PPrimerDesignDoc document(source, preferences, desktop, messages);
    PHeadlessSearchProgress progress;
    PSearchEngine search(document, std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault()), progress);
    search.Run();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("pairs %zu faults %ld\n", PSearchResults::Count(search.GetResults().pairs), usage.ru_minflt + usage.ru_majflt);
    std::fflush(stdout);
    return 0;
}
