#pragma once

#include "primer/AnalysisConditions.h"

class PAnalysisDocument;

// The one process-wide object that the analysis reads beside its
// arguments: the analysis conditions, the two switches of the primer
// ordering, the open primer design document and the cross-dimer weight of
// the current preferences. Everything runs on the GUI thread, but for the
// threads that hold a ThreadCopy.
class PAnalysisSettings {
public:
    static PAnalysisSettings& Current();

    class ThreadCopy;

    const AnalysisConditions& GetConditions() const { return conditions; }
    void SetConditions(const AnalysisConditions& newConditions) { conditions = newConditions; }

    bool IsSortByName() const { return sortByName; }
    void SetSortByName(bool on) { sortByName = on; }
    bool IsSortByCriterion() const { return sortByCriterion; }
    void SetSortByCriterion(bool on) { sortByCriterion = on; }

    // Sorted inserts of primers follow the design document's sort criterion while one lives;
    // the switch goes back to what it was however the scope ends.
    class SortingByCriterion {
    public:
        SortingByCriterion() : wasOn(Current().IsSortByCriterion()) { Current().SetSortByCriterion(true); }
        ~SortingByCriterion() { Current().SetSortByCriterion(wasOn); }
        SortingByCriterion(const SortingByCriterion&) = delete;
        SortingByCriterion& operator=(const SortingByCriterion&) = delete;

    private:
        bool wasOn;
    };

    // The design document sets itself here when it is built and clears
    // the pointer when it goes.
    PAnalysisDocument* GetDesignDocument() const { return designDocument; }
    void SetDesignDocument(PAnalysisDocument* document) { designDocument = document; }

    float GetCrossDimerWeight() const { return crossDimerWeight; }
    void SetCrossDimerWeight(float weight) { crossDimerWeight = weight; }

private:
    AnalysisConditions conditions;
    bool sortByName = false;
    bool sortByCriterion = false;
    PAnalysisDocument* designDocument = nullptr;
    float crossDimerWeight = 1.3f;
};

// While one lives, Current() on its thread is a copy of the program's settings, so that a
// worker sets its own design document and ordering switches beside the others and the
// program's stay as they were. The program's settings must not change while copies live.
class PAnalysisSettings::ThreadCopy {
public:
    ThreadCopy();
    ~ThreadCopy();
    ThreadCopy(const ThreadCopy&) = delete;
    ThreadCopy& operator=(const ThreadCopy&) = delete;

private:
    PAnalysisSettings copy;
    PAnalysisSettings* previous;
};
