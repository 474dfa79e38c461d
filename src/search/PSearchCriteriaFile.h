#pragma once

#include "search/PSearchCriteria.h"

#include <memory>
#include <string>

class RWFile;

// data/SRCHCRIT.TBL: the last search criteria, one PSearchCriteria in the collectable binary
// file form, followed by its structure limits and its background settings, each unless they are
// the defaults. A missing or damaged file gives the default criteria and a warning to show; a
// file without structure limits has them off; one without background settings takes the ones
// given (the Preferences' default). Writing replaces the file whole or leaves it as it was.
class PSearchCriteriaFile {
public:
    static constexpr const char* kFileName = "SRCHCRIT.TBL";

    struct Loaded {
        std::unique_ptr<PSearchCriteria> criteria;
        // Empty when the file was read.
        std::string warning;
    };

    // The path of the table under a home folder that ends in '/'.
    static std::string PathIn(const std::string& homeFolder);
    static Loaded Load(const std::string& path, const POffTargetSettings& offTargetDefault = {});
    // The one record of an open file, or nothing when it is empty or damaged.
    static std::unique_ptr<PSearchCriteria> Restore(RWFile& file, const POffTargetSettings& offTargetDefault = {});
    // An empty text when the file was written, else the message naming the file.
    static std::string Save(const std::string& path, const PSearchCriteria& criteria);
};
