#pragma once

#include "cli/PBoulderRequest.h"

#include <string>
#include <utility>
#include <vector>

class PPreferences;

// The tags of a Boulder-IO record onto the program's search criteria and reaction conditions.
// A tag left out takes the value the pipelines expect by default; one the program cannot honour,
// or does not know, is a warning that names it (an error when tags are strict); a value out of
// its range, a malformed range or a template of letters outside the IUPAC DNA alphabet is the
// record's error.
class PBoulderTagMapper {
public:
    using Tags = std::vector<std::pair<std::string, std::string>>;

    PBoulderTagMapper(const PSearchCriteria& criteria, const PPreferences& preferences, bool strictTags);

    // The standing tags (the settings file's, then those carried from earlier records) stand
    // under the record's own.
    PBoulderRequest Map(const Tags& standing, const Tags& record) const;
    // As the pipelines expect, a record's PRIMER_ (and VANTIRO_) tags stand for the records after
    // it until one gives them again; its SEQUENCE_ tags are its own.
    static void Carry(const Tags& record, Tags& standing);

private:
    struct Choice;

    void Take(const std::string& tag, const std::string& value, PBoulderRequest& request) const;
    void TakeSequenceTag(const std::string& tag, const std::string& value, PBoulderRequest& request) const;
    bool TakeSizeOrTmTag(const std::string& tag, const std::string& value, PBoulderRequest& request) const;
    static bool TakeLimitTag(const std::string& tag, const std::string& limit, const std::string& value,
                             PBoulderRequest::OligoLimits& limits, PBoulderRequest& request);
    bool TakeConditionTag(const std::string& tag, const std::string& value, PBoulderRequest& request) const;
    bool TakeVantiroTag(const std::string& tag, const std::string& value, PBoulderRequest& request) const;
    void TakeTask(const std::string& value, PBoulderRequest& request) const;
    void Refuse(const std::string& tag, const std::string& why, PBoulderRequest& request) const;
    static void SetDefaults(PBoulderRequest& request);
    static void ApplyPicks(const Tags& tags, PBoulderRequest& request);
    static void Finish(PBoulderRequest& request);
    static void SetSaltCorrection(PBoulderRequest& request);
    static void CheckPlaces(PBoulderRequest& request);
    // used: the oligos are searched for, and their sizes held to those the program designs.
    static void CheckSizes(PBoulderRequest::OligoLimits& limits, const std::string& prefix, bool used,
                           PBoulderRequest& request);
    static void SetOligoSearch(const PBoulderRequest::OligoLimits& limits, bool relaxation, PSearchCriteria& criteria);
    static void SetLengths(const PBoulderRequest::OligoLimits& limits, PSearchCriteria& criteria);
    static void KeepOwnCriteriaLoose(PSearchCriteria& criteria);

    PSearchCriteria itsCriteria;
    const PPreferences& itsPreferences;
    bool itsStrict;
};
