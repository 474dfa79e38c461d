#include "shell/PRecoveryKeeper.h"

#include "platform/toolkit/xvt_app.h"
#include "store/PSequenceDoc.h"

#include <cstdlib>
#include <utility>

PRecoveryKeeper::PRecoveryKeeper(PSequenceDoc& document, std::function<void(bool)> keep)
    : doc(document), keepCopies(std::move(keep)), lettersAtLastCopy(document.GetShownText().size())
{
    doc.AddListener(*this);
    timer = xvt_timer_create_action(Interval(), [this] { Keep(false); });
}

PRecoveryKeeper::~PRecoveryKeeper()
{
    xvt_timer_destroy(timer);
    doc.RemoveListener(*this);
}

long PRecoveryKeeper::Interval()
{
    const char* given = std::getenv(kIntervalVariable);
    const long milliseconds = given != nullptr ? std::atol(given) : 0;
    return milliseconds > 0 ? milliseconds : kIntervalMilliseconds;
}

void PRecoveryKeeper::RecordReplaced()
{
    lettersAtLastCopy = doc.GetShownText().size();
}

void PRecoveryKeeper::ShownTextEdited()
{
    const std::size_t letters = doc.GetShownText().size();
    const std::size_t change = letters > lettersAtLastCopy ? letters - lettersAtLastCopy : lettersAtLastCopy - letters;
    if (change >= kLargeEdit)
        Keep(false);
}

void PRecoveryKeeper::Saved()
{
    Keep(true);
}

void PRecoveryKeeper::Keep(bool shownSaved)
{
    lettersAtLastCopy = doc.GetShownText().size();
    keepCopies(shownSaved);
}
