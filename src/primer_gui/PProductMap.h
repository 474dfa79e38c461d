#pragma once
// The product map of the design window: the template's two strands as bars with the numbers of
// their first and last bases, and the current pair's PCR product marked on them with the
// numbers of its first and last bases; and the pair's figures in the Product row of the
// primer table. Numbers are the user's (no base 0) and positions are 32-bit.
#include "platform/classlib/PWR_Defs.h"

#include <array>
#include <cstdint>
#include <string>

class PPair;
class PWR_CSubview;
class PWR_CText;

class PProductMap {
public:
    // The children BuildProductMap makes, in order.
    enum Child { kTopStrand, kProduct, kBottomStrand, kFirstNumber, kLastNumber, kStartLabel, kEndLabel, kChildren };
    // The Product row's nine items by column.
    enum PairItem { kRating, kSeqNo, kLength, kTm, kGcPercent, kFreeEnergy, kActivity, kDegeneracy, kAnnealing };
    using PairItems = std::array<PWR_CText*, 9>;

    // Where the product goes on strand bars from x0 to x3; shown is false for an incomplete or
    // reversed pair.
    struct Placement {
        bool shown = false;
        UNITS productLeft = 0;
        UNITS productRight = 0;
        // The start label's right edge and the end label's left edge.
        UNITS startLabelRight = 0;
        UNITS endLabelLeft = 0;
        long firstNumber = 0;
        long lastNumber = 0;
    };

    // Removes the view's children and builds the map for a template of that length.
    static void BuildProductMap(PWR_CSubview& view, int32_t templateLength, int32_t firstBaseNumber);
    // Moves the product bar and its labels to the pair, or hides them.
    static void PlaceOnProductMap(PWR_CSubview& view, const PPair& pair, int32_t templateLength,
                                  int32_t firstBaseNumber);
    static Placement Place(const PPair& pair, UNITS x0, UNITS x3, int32_t templateLength, int32_t firstBaseNumber);
    // Computes the pair's product figures; mode 0 also writes them into the items.
    static void ShowPairInfo(const PairItems& items, PPair& pair, int mode);

    // " (n) " right-aligned in seven characters.
    static std::string EndNumberText(long number);
    // "%5i " of a label.
    static std::string LabelText(long number);
};
