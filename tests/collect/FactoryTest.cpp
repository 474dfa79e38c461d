#include "TestRecord.h"

#include "platform/collect/RWFactory.h"
#include "platform/collect/RWFactoryRegistration.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(Factory, CreatesLibraryClassesByIdAndName)
{
    const std::unique_ptr<RWCollectable> byId(RWFactory::instance().create(RWIdSortedVector));
    const std::unique_ptr<RWCollectable> byName(RWFactory::instance().create("RWOrdered"));
    ASSERT_NE(byId, nullptr);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byId->isA(), RWIdSortedVector);
    EXPECT_EQ(byName->isA(), RWIdOrdered);
    EXPECT_EQ(RWFactory::instance().classId("RWCollectableString"), RWIdCollectableString);
}

TEST(Factory, RegistrationLastsAsLongAsItsObject)
{
    {
        const auto registration = RWFactoryRegistration::of<TestRecord>(7002, "TestRecord2");
        const std::unique_ptr<RWCollectable> made(RWFactory::instance().create("TestRecord2"));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->isA(), testRecordId);
        EXPECT_TRUE(RWFactory::instance().knows(7002));
    }
    EXPECT_FALSE(RWFactory::instance().knows(7002));
    EXPECT_EQ(RWFactory::instance().create("TestRecord2"), nullptr);
    EXPECT_EQ(RWFactory::instance().classId("TestRecord2"), 0);
}

TEST(Factory, UnknownIdCreatesNothing)
{
    EXPECT_EQ(RWFactory::instance().create(static_cast<RWClassID>(7997)), nullptr);
}

} // namespace
