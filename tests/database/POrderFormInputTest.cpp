#include "database/POrderFormInput.h"

#include <gtest/gtest.h>

namespace {

using Input = POrderFormInput;
using Kind = Input::Kind;

TEST(OrderFormInputTest, PasteStripsOnlyARealLineEnd)
{
    EXPECT_EQ(Input::WithoutLineEnd("ACGT\r\n"), "ACGT");
    EXPECT_EQ(Input::WithoutLineEnd("ACGT\n"), "ACGT");
    // Text from another program without a line end keeps its last characters.
    EXPECT_EQ(Input::WithoutLineEnd("ACGT"), "ACGT");
    EXPECT_EQ(Input::WithoutLineEnd("A"), "A");
    EXPECT_EQ(Input::WithoutLineEnd("\r\n"), "");
}

TEST(OrderFormInputTest, EachFieldKeepsOnlyItsCharacters)
{
    struct Case {
        Kind kind;
        const char* pasted;
        const char* kept;
    };
    const Case cases[] = {
        {Kind::PhoneOrFax, "Tel (555) 010 - 22x", "(555)010-22"},
        {Kind::PoNumber, "PO-4711 a", "4711"},
        {Kind::Sequence, "acgt xz nW\n", "ACGTNW"},
        {Kind::Scale, "1.5 umol", "1.5"},
        {Kind::Address, "Lab 4\r\n\tElm Road\x7f\x01", "Lab 4\nElm Road"},
        {Kind::Instructions, "caf\xc3\xa9 ok", "caf ok"},
        {Kind::Email, "a@b.org", "a@b.org"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Input::Kept(c.kind, c.pasted), c.kept) << c.pasted;
}

TEST(OrderFormInputTest, OnlyFreeTextsTakeBlanks)
{
    for (Kind kind : {Kind::Title, Kind::Address, Kind::Instructions})
        EXPECT_TRUE(Input::TakesSpace(kind));
    for (Kind kind : {Kind::PhoneOrFax, Kind::Email, Kind::PoNumber, Kind::Sequence, Kind::Scale})
        EXPECT_FALSE(Input::TakesSpace(kind));
}

TEST(OrderFormInputTest, APasteMayFillAFieldToItsLimitButNotBeyond)
{
    // A phone field of 20 characters holding 18: two more fit, three do not.
    EXPECT_TRUE(Input::Fits(18, 0, 2, 20));
    EXPECT_FALSE(Input::Fits(18, 0, 3, 20));
    // The selection that the paste replaces makes room.
    EXPECT_TRUE(Input::Fits(20, 4, 4, 20));
    EXPECT_FALSE(Input::Fits(20, 4, 5, 20));
}

}  // namespace
