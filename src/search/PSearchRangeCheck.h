#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The checks that the Search Criteria window runs on its typed search ranges before a search
// starts, with the estimate of how many candidate primers the ranges hold.
class PSearchRangeCheck {
public:
    struct Input {
        // As typed, in the user's numbering.
        int32_t senseStart = 0;
        int32_t senseEnd = 0;
        int32_t antisenseStart = 0;
        int32_t antisenseEnd = 0;
        int32_t productMin = 0;
        int32_t productMax = 0;
        int32_t minLength = 0;
        int32_t maxLength = 0;
        int32_t searchType = 0;
        int32_t firstBaseNumber = 1;
        bool singleSequence = true;
        // Consensus case only: the minority and the majority consensus.
        std::string_view firstWorkString;
        std::string_view thirdWorkString;
    };

    enum class Verdict { kAccepted, kRefused, kAskToSearch };

    struct Result {
        Verdict verdict = Verdict::kAccepted;
        // The note of a refusal, or the question to ask before searching.
        std::string message;
    };

    static constexpr int64_t kCandidateWarningLimit = 30000;

    static Result Check(const Input& input);
    // The checks before the ranges: no base 0 in a negative numbering (a warning), and
    // primer lengths of 10 to 70 bases (a note). The message, or empty when they pass.
    static std::string CheckZeroBase(const Input& input);
    static std::string CheckPrimerLength(double length, double tolerance);

    // Candidates of one range [from, to] in the user's numbering, gapped windows taken off.
    static int64_t CountRange(const Input& input, int32_t from, int32_t to);

    // The held value of a typed start or end: its offset from the first base, which above 0 in a
    // negative numbering is one more than its index (PSeqNumbering::PositionOf); heldEndBefore is
    // the end held before.
    static int32_t HeldStart(int32_t typed, int32_t firstBaseNumber);
    static int32_t HeldEnd(int32_t typed, int32_t firstBaseNumber, int32_t length,
                           int32_t heldEndBefore);

private:
    static Result CheckRules(const Input& input);
    static Result CountCandidates(const Input& input);
    static Result CountPairStep(const Input& input, Result warning);
    static bool CountsSense(int32_t searchType);
    static bool CountsAntisense(int32_t searchType);
    static int64_t EstimateConsensusRange(const Input& input, int32_t from, int32_t to);
    static int64_t CountGappedWindows(const Input& input, int32_t firstStart, int32_t lastStart,
                                      int32_t longest, int32_t endLimit);
    static std::string NoPrimersNote(std::string_view strand);
    static std::string TooManyQuestion(std::string_view range);
};
