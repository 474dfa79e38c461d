#pragma once

#include "platform/collect/RWCollectable.h"
#include "primer/AnalysisConditions.h"
#include "store/POffTargetSettings.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PMessageSink;

// The program-wide settings: primer-search defaults, reaction conditions, rating weights, the
// recent-file list and the id of the running instance. One current object, kept in
// data/PREF.TBL.
class PPreferences : public RWCollectable {
public:
    static constexpr RWClassID kClassId = 20615;
    static constexpr std::size_t kRecentFileCount = 4;
    static constexpr std::size_t kWeightSlots = 8;
    static constexpr std::size_t kDimerWeightSlot = 0;
    static constexpr std::size_t kHairpinWeightSlot = 2;
    static constexpr std::size_t kFalsePrimingWeightSlot = 4;
    static constexpr std::size_t kCrossDimerWeightSlot = 7;
    static constexpr std::size_t kReservedTexts = 3;
    // Files of format 1 end after the process id; format 2 adds the fields after it.
    static constexpr unsigned short kFormatVersion = 2;
    static constexpr int kClassicModel = 0;
    static constexpr int kUnifiedModel = 1;
    static constexpr int kSaltSantaLucia1998 = 0;
    static constexpr int kSaltOwczarzy2004 = 1;
    static constexpr int kSaltOwczarzy2008 = 2;

    // The values the reaction conditions take, from the lowest to the highest, both included.
    struct Limits {
        double lowest;
        double highest;
    };
    static constexpr Limits kNucleicAcidLimits{1.0, 1.0e9};  // pM
    static constexpr Limits kMonovalentLimits{0.0, 10000.0};  // mM
    static constexpr Limits kMagnesiumLimits{0.1, 100.0};     // mM
    static constexpr Limits kDntpLimits{0.0, 100.0};          // mM

    PPreferences() = default;

    // The values of the Defaults button.
    static PPreferences MakeDefaults();
    static PPreferences* GetCurrent();
    static void SetCurrent(std::unique_ptr<PPreferences> preferences);

    RWCollectable* newSpecies() const override;
    RWCollectable* copy() const override;
    RWClassID isA() const override;
    void saveGuts(RWFile& file) const override;
    void restoreGuts(RWFile& file) override;
    using RWCollectable::restoreGuts;
    using RWCollectable::saveGuts;

    // Takes every value of the source but the recent files, then sets the analysis conditions.
    bool Change(long changeId, const PPreferences& source);
    void ApplyAnalysisConditions() const;
    // The conditions of these preferences; what they do not set (the alphabet) stays as given.
    AnalysisConditions AnalysisConditionsFrom(AnalysisConditions conditions) const;
    // The total Na+ equivalent of the ions, in mM: monovalent + 4 x sqrt(1000 x Mg), both in mM.
    static float TotalNaEquivalent(float monovalent, float magnesium);
    // The kind of a recent alignment file; 1 is DNA, any other a protein file.
    static constexpr int kAlignmentFileKind = 0;
    // Makes the file the newest recent file; the list keeps the 4 newest.
    void AddRecentFile(const std::string& path, int kind, PMessageSink& messages);

    int defaultPrimerLength = 0;
    int maxPairsSearched = 0;
    double nucleicAcidConcentration = 0.0;
    float monovalentIonConcentration = 0.0f;
    float freeMgConcentration = 0.0f;
    float totalNaEquivalent = 0.0f;
    float freeEnergyTemperature = 0.0f;
    std::array<int, 2> reservedInts{};
    std::array<float, kWeightSlots> ratingWeights{};
    std::optional<std::vector<std::string>> recentFilePaths;
    std::optional<std::vector<int>> recentFileKinds;
    std::array<std::string, kReservedTexts> reservedTexts;
    unsigned runningProcessId = 0;
    int reservedLong = 0;
    short reservedShort = 0;
    int thermodynamicModel = kClassicModel;
    int saltCorrection = kSaltSantaLucia1998;
    float dntpConcentration = 0.0f;  // mM
    // What a search's background starts from where the criteria name none.
    POffTargetSettings offTargetDefault;

private:
    void RestoreModelFields(RWFile& file);
    void CopySettings(const PPreferences& source);
};
