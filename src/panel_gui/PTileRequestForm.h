#pragma once
// The texts of the Tiling Panel window's criteria: what a request shows in them, and the request
// they ask for, read onto the search criteria in force. Regions are written as the user counts
// bases, from 1 with both ends in ("1-5000, 8001-12000"); an empty text or "whole" is the whole
// reference. The variation threshold is written in percent. The primers' criteria are read here
// only as numbers; whether they can serve is the criteria's own refusal.
#include "panel/PTileRequest.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class PTileRequestForm {
public:
    enum Field {
        kRegion,
        kAmplicon,
        kSpread,
        kOverlap,
        kPools,
        kVariation,
        kDegeneracy,
        kDimer,
        kScheme,
        kTmLowest,
        kTmHighest,
        kShortest,
        kLongest,
        kGcLowest,
        kGcHighest,
        kLongestRun,
        kStructureMargin,
        kEndLowest,
        kEndHighest,
        kDimerCelsius,
        kFieldCount
    };

    struct Row {
        const char* label;
        // Names the field in a refusal.
        const char* name;
        // The range a number must lie in; kUnbounded on both ends for a primer criterion, whose
        // range the criteria refuse.
        double lowest;
        double highest;
        const char* unit;
    };
    using Texts = std::array<std::string, kFieldCount>;
    static constexpr double kUnbounded = 1e6;

    struct Gathered {
        std::optional<PTileRequest> request;
        // Names the field at fault and what it must hold; empty when read.
        std::string error;
    };

    static const Row& RowOf(Field field);
    static Texts TextsOf(const PTileRequest& request);
    // `base` gives what no field holds: the search criteria and the background.
    static Gathered Gather(const Texts& texts, PTileRequest base);

    // Nothing when the text is no list of ranges inside 1..length.
    static std::optional<std::vector<PTileRequest::Range>> ParseRegions(const std::string& text, int32_t length);
    static std::string RegionsText(const std::vector<PTileRequest::Range>& regions);
};
