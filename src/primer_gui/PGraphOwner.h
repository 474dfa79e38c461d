#pragma once
// What the graph windows need of the design document that owns them: its class-library
// document, the preferences they follow, the working sequence with its numbering, and the
// conditions under which the profiles are computed.
#include "primer/POligoTmProfile.h"

#include <string>

class PWR_CController;
class PWR_CDocument;

class PGraphOwner {
public:
    virtual ~PGraphOwner() = default;

    virtual PWR_CDocument& GetGraphDocument() = 0;
    // The controller that tells of changed preferences; none when nothing does.
    virtual PWR_CController* GetPreferencesController() const = 0;
    virtual const std::string& GetGraphSequence() const = 0;
    // The user's number of the sequence's first base; never 0.
    virtual int GetFirstBaseNumber() const = 0;
    virtual int GetDefaultPrimerLength() const = 0;
    // The design works on an alignment's consensus.
    virtual bool IsAlignmentDesign() const = 0;
    virtual POligoTmProfile::Conditions GetProfileConditions() const = 0;
};
