#pragma once
// The notifications that an aligner run sends its progress window, one for each message kind.

#include <cstdint>

enum ClustalRunCode : std::int32_t {
    kClustalError = 10001,
    kClustalStart = 10100,
    kClustalSequenceName = 10103,
    kClustalPairwiseStage = 10104,
    kClustalPairwiseScore = 10106,
    kClustalMultipleStage = 10107,
    kClustalGroup = 10110,
    kClustalTotalScore = 10111,
    kClustalEnd = 10115,
};

