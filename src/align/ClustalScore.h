#pragma once
// A score message of the aligner. Pairwise: the two sequence numbers (1-based) and their
// score; group: the group number, the number of sequences in it and its score.

#include <cstdint>

class ClustalScore {
public:
    std::int32_t GetFirst() const { return first_; }
    std::int32_t GetSecond() const { return second_; }
    float GetScore() const { return score_; }
    void SetFirst(std::int32_t value) { first_ = value; }
    void SetSecond(std::int32_t value) { second_ = value; }
    float SetScore(float value) { return score_ = value; }

private:
    std::int32_t first_ = 0;
    std::int32_t second_ = 0;
    float score_ = 0.0f;
};
