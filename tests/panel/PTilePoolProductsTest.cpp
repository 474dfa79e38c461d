#include "panel/PTileDesign.h"
#include "panel/PTilePoolProducts.h"
#include "panel/PTileReference.h"
#include "store/PSequenceAlphabet.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>

namespace {

// The two primers' places and the product's first and last base, from 1.
using Strays = std::set<std::tuple<std::size_t, std::size_t, std::uint64_t, std::uint64_t>>;

Strays SetOf(const std::vector<PTilePoolProducts::Stray>& found)
{
    Strays strays;
    for (const PTilePoolProducts::Stray& stray : found)
        strays.emplace(stray.first, stray.second, stray.productStart, stray.productEnd);
    return strays;
}

constexpr int32_t kLongestAmplicon = 440;

std::string SeededLetters(std::size_t length)
{
    std::mt19937 engine(7u);
    std::string letters(length, 'A');
    for (char& letter : letters)
        letter = "ACGT"[engine() % 4];
    return letters;
}

class PTilePoolProductsTest : public ::testing::Test {
protected:
    PTilePoolProductsTest() : letters(SeededLetters(1500)), reference("seeded", letters) {}

    // The 20 bases from start, 0-based, as a left primer or, reverse complemented, a right one.
    PTileDesign::Primer Left(int32_t start) const { return Primer(start, letters.substr(std::size_t(start), 20)); }
    PTileDesign::Primer Right(int32_t start) const
    {
        return Primer(start, PSequenceAlphabet::ReverseComplement(letters.substr(std::size_t(start), 20)));
    }

    // Amplicons of pool 1 from the left primer at one start to the right primer at the other.
    PTileDesign DesignOf(const std::vector<std::pair<int32_t, int32_t>>& amplicons) const
    {
        PTileDesign design(PTileRequest::MakeDefault(), "seeded", int32_t(letters.size()));
        for (const auto& [left, right] : amplicons) {
            PTileDesign::Amplicon amplicon;
            amplicon.start = left;
            amplicon.end = right + 20;
            design.AddAmplicon(amplicon, Left(left), Right(right));
        }
        return design;
    }

    std::string letters;
    PTileReference reference;

private:
    static PTileDesign::Primer Primer(int32_t start, std::string sequence)
    {
        PTileDesign::Primer primer;
        primer.start = start;
        primer.end = start + 20;
        primer.sequence = std::move(sequence);
        return primer;
    }
};

// Primers 100 and 480 make their own amplicon of 400 bases. Paired with others (100 with 450,
// 130 with 480), the two still make those 400 bases, now a stray product of the pool, as do
// 130 and 450 (340 bases). A check that met the two together before must still see it.
TEST_F(PTilePoolProductsTest, PrimersMetBeforeStillMakeTheirStrayProducts)
{
    const PTileDesign own = DesignOf({{100, 480}, {900, 1280}});
    // Left of 100 and right of 450 first (places 0 and 1), then left of 130 and right of 480.
    const PTileDesign crossed = DesignOf({{100, 450}, {130, 480}});
    const Strays expected{{0, 3, 101, 500}, {1, 2, 131, 470}};

    PTilePoolProducts products(reference, kLongestAmplicon);
    EXPECT_TRUE(products.Strays(own).empty());
    EXPECT_EQ(SetOf(products.Strays(crossed)), expected);
    EXPECT_TRUE(products.Strays(own).empty());

    PTilePoolProducts fresh(reference, kLongestAmplicon);
    EXPECT_EQ(SetOf(fresh.Strays(crossed)), expected);
}

}  // namespace
