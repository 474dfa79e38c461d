#pragma once
// A stored record for the tests: numbers of every width, a string, and an owned child
// that its destructor deletes, as the program's records own their parts.

#include "platform/collect/RWCString.h"
#include "platform/collect/RWCollectable.h"

inline constexpr RWClassID testRecordId = 7001;

class TestRecord : public RWCollectable {
public:
    TestRecord() = default;
    TestRecord(const TestRecord&) = delete;
    TestRecord& operator=(const TestRecord&) = delete;
    ~TestRecord() override;

    RWCollectable* newSpecies() const override { return new TestRecord; }
    RWClassID isA() const override { return testRecordId; }
    int compareTo(const RWCollectable* other) const override;
    bool isEqual(const RWCollectable* other) const override;

    void saveGuts(RWFile& file) const override;
    void restoreGuts(RWFile& file) override;
    void saveGuts(RWvostream& stream) const override;
    void restoreGuts(RWvistream& stream) override;

    short small = 0;
    unsigned short flag = 0;
    int number = 0;
    unsigned int id = 0;
    float ratio = 0;
    double precise = 0;
    char letter = 0;
    RWCString text;
    RWCollectable* ownedChild = nullptr;
    RWCollectable* sharedChild = nullptr; // not owned
};

// Registers TestRecord with the factory for as long as it lives.
void RegisterTestRecord();
