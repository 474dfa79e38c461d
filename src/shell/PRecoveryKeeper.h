#pragma once

#include "store/PSequenceDocListener.h"

#include <cstddef>
#include <functional>

class PSequenceDoc;

// Keeps the copies of unsaved work up to date while the program runs, so that an end nobody can
// catch (a kill, a power cut) loses at most the last minutes: the copies are made anew every few
// minutes, after a large edit and after a save, which leaves none once everything is saved.
class PRecoveryKeeper : public PSequenceDocListener {
public:
    static constexpr long kIntervalMilliseconds = 3 * 60 * 1000;
    // Letters added or taken away since the last copies that make a large edit.
    static constexpr std::size_t kLargeEdit = 1000;
    // Names another interval in milliseconds, for tests that cannot wait minutes.
    static constexpr const char* kIntervalVariable = "VANTIRO_RECOVERY_INTERVAL_MS";

    // keepCopies makes the copies anew, and removes those of the last round; it is told when the
    // shown sequence was just saved, before its window knows.
    PRecoveryKeeper(PSequenceDoc& doc, std::function<void(bool shownSaved)> keepCopies);
    ~PRecoveryKeeper() override;
    PRecoveryKeeper(const PRecoveryKeeper&) = delete;
    PRecoveryKeeper& operator=(const PRecoveryKeeper&) = delete;

    // Another sequence shown: edits count from its letters.
    void RecordReplaced() override;
    void ShownTextEdited() override;
    void Saved() override;

    // The interval the variable names when it holds a positive number, else the default.
    static long Interval();

private:
    void Keep(bool shownSaved);

    PSequenceDoc& doc;
    std::function<void(bool)> keepCopies;
    std::size_t lettersAtLastCopy = 0;
    long timer = 0;
};
