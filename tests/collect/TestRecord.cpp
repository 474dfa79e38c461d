#include "TestRecord.h"

#include "platform/collect/RWFactoryRegistration.h"
#include "platform/collect/RWFile.h"
#include "platform/collect/RWvistream.h"
#include "platform/collect/RWvostream.h"

TestRecord::~TestRecord()
{
    delete ownedChild;
}

int TestRecord::compareTo(const RWCollectable* other) const
{
    const int otherNumber = static_cast<const TestRecord*>(other)->number;
    return (number > otherNumber) - (number < otherNumber);
}

bool TestRecord::isEqual(const RWCollectable* other) const
{
    const auto* record = dynamic_cast<const TestRecord*>(other);
    return record != nullptr && record->number == number;
}

void TestRecord::saveGuts(RWFile& file) const
{
    file.Write(small);
    file.Write(flag);
    file.Write(number);
    file.Write(id);
    file.Write(ratio);
    file.Write(precise);
    file.Write(letter);
    file << text << ownedChild << sharedChild;
}

void TestRecord::restoreGuts(RWFile& file)
{
    file.Read(small);
    file.Read(flag);
    file.Read(number);
    file.Read(id);
    file.Read(ratio);
    file.Read(precise);
    file.Read(letter);
    file >> text >> ownedChild >> sharedChild;
}

void TestRecord::saveGuts(RWvostream& stream) const
{
    stream << small << flag << number << id << ratio << precise << letter;
    stream << text << ownedChild << sharedChild;
}

void TestRecord::restoreGuts(RWvistream& stream)
{
    stream >> small >> flag >> number >> id >> ratio >> precise >> letter;
    stream >> text >> ownedChild >> sharedChild;
}

void RegisterTestRecord()
{
    static const auto registration = RWFactoryRegistration::of<TestRecord>(testRecordId,
                                                                          "TestRecord");
}
