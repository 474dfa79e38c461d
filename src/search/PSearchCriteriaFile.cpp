#include "search/PSearchCriteriaFile.h"

#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFile.h"

std::string PSearchCriteriaFile::PathIn(const std::string& homeFolder)
{
    return homeFolder + "data/" + kFileName;
}

std::unique_ptr<PSearchCriteria> PSearchCriteriaFile::Restore(RWFile& file, const POffTargetSettings& offTargetDefault)
{
    try {
        if (!file.isValid() || file.IsEmpty() || !file.SeekTo(0)) {
            return nullptr;
        }
        PSearchCriteria* restored = nullptr;
        file >> restored;
        std::unique_ptr<PSearchCriteria> criteria(restored);
        if (!criteria)
            return nullptr;
        // The table holds one record, its structure limits and its background settings, nothing else.
        criteria->structureLimits.ReadTaggedIfThere(file);
        criteria->offTarget.ReadTagged(file, offTargetDefault);
        return criteria;
    } catch (const RWExternalErr&) {
        return nullptr;
    }
}

PSearchCriteriaFile::Loaded PSearchCriteriaFile::Load(const std::string& path, const POffTargetSettings& offTargetDefault)
{
    Loaded loaded;
    {
        RWFile file(path.c_str(), "rb");
        loaded.criteria = Restore(file, offTargetDefault);
    }
    if (!loaded.criteria) {
        loaded.criteria = std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault());
        loaded.criteria->offTarget = offTargetDefault;
        loaded.warning = "The search criteria file " + path +
                         " is missing or damaged. The default search criteria are used.";
    }
    return loaded;
}

std::string PSearchCriteriaFile::Save(const std::string& path, const PSearchCriteria& criteria)
{
    try {
        RWFile file(path.c_str(), "wb");
        criteria.recursiveSaveOn(file);
        criteria.structureLimits.WriteTagged(file);
        criteria.offTarget.WriteTagged(file);
        if (file.Flush()) {
            return {};
        }
        const std::string reason = file.ErrorText();
        file.Abandon(reason);
        return "The search criteria could not be saved to " + path + ": " + reason;
    } catch (const RWExternalErr& error) {
        return "The search criteria could not be saved to " + path + ": " + error.what();
    }
}
