#pragma once

#include <cstdint>
#include <string>
#include <vector>

class RWFile;

// What the pair search does about the products a pair makes in a background genome: the files
// that hold the background, when a pair is said to make a product there, and what becomes of a
// pair that makes products other than its own.
class POffTargetSettings {
public:
    enum Action : int32_t { kOff = 0, kDrop = 1, kRateDown = 2 };
    // The pair rating a pair loses for each off-target product under kRateDown; a rating
    // never falls below 0, the lowest a pair can have.
    static constexpr int kRatingPenalty = 10;
    static constexpr int32_t kLongestProduct = 1000000000;
    static constexpr int32_t kMostMismatches = 64;
    // Stands before the settings where they follow a record in a table file.
    static constexpr char kTag[4] = {'O', 'F', 'F', 'T'};

    // Whether a search checks its pairs: an action is chosen and a file named.
    bool IsOn() const { return action != kOff && !files.empty(); }
    bool HasValidFields() const;
    // The tag and the settings, unless they are all at their defaults (a file without them
    // reads back the same).
    void WriteTagged(RWFile& file) const;
    // At the end of a file: the defaults given. Otherwise the tag and the settings must follow
    // and end the file; throws RWExternalErr when they do not.
    void ReadTagged(RWFile& file, const POffTargetSettings& defaults);

    bool operator==(const POffTargetSettings&) const = default;

    std::vector<std::string> files;
    int32_t maxProductLength = 3000;
    int32_t maxMismatches = 3;
    int32_t threePrimeExact = 2;
    int32_t action = kOff;
};
