#pragma once
// The record of one aligner run: turns every message of the aligner into a stored record
// and a notification of the window that watches the run. The window reads the records
// through the getters while it handles the notification.

#include "align/ClustalScore.h"
#include "align/ClustalSeqName.h"
#include "platform/collect/RWCString.h"

#include <cstdint>

class PAlignRunObserver;

class ClustalRun {
public:
    // The message forms: the four banners (whole texts) and the tags (first words).
    static constexpr const char* startBanner = "CLUSTAL W (1.7) Multiple Sequence Alignments";
    static constexpr const char* pairwiseBanner = "Start of Pairwise alignments";
    static constexpr const char* multipleBanner = "Start of Multiple Alignment";
    static constexpr const char* endBanner = "Clustalw terminated normally";
    static constexpr const char* sequenceNameTag = "SequenceNameInfo";
    static constexpr const char* pairwiseTag = "PairwiseInfo";
    static constexpr const char* groupTag = "GroupInfo";
    static constexpr const char* totalScoreTag = "Total_Alignment_Score";
    static constexpr const char* errorTag = "Alignment_Error";

    // Notifications go to `window`, which may be null.
    explicit ClustalRun(PAlignRunObserver* window);
    ClustalRun(const ClustalRun&) = delete;
    ClustalRun& operator=(const ClustalRun&) = delete;

    // One message of the aligner; texts of no known form are ignored (1). The result is the
    // notification's, or 0 for a sequence name or total score that lacks its value.
    std::int16_t ParseOutput(RWCString text);
    // The whole message, tag included; 0 when a number is missing (those read stay stored).
    std::int16_t ParsePairwiseInfo(RWCString text);
    // The message behind its tag; 0, storing nothing, for a delayed group or a missing word.
    std::int16_t ParseGroupInfo(RWCString text);
    // Hands the code to the window; 0 without a window or once the run has been aborted.
    std::int16_t IsOutputReady(std::int32_t code);

    ClustalSeqName GetSeqName() const { return sequenceName_; }
    ClustalScore GetPairwiseScore() const { return pairwiseScore_; }
    ClustalScore GetGroupScore() const { return groupScore_; }
    double GetTotalScore() const { return totalScore_; }
    RWCString GetErrorText() const { return errorText_; }
    void SetErrorText(const RWCString& text) { errorText_ = text; }

private:
    std::int16_t ParseSequenceName(const RWCString& text);
    std::int16_t ParseTotalScore(const RWCString& text);

    PAlignRunObserver* window_;
    RWCString errorText_;
    ClustalSeqName sequenceName_;
    ClustalScore pairwiseScore_;
    ClustalScore groupScore_;
    std::int32_t totalScore_ = 0;
};
