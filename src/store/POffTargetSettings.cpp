#include "store/POffTargetSettings.h"

#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFile.h"

#include <algorithm>
#include <cstring>

bool POffTargetSettings::HasValidFields() const
{
    return action >= kOff && action <= kRateDown && maxProductLength >= 1 && maxProductLength <= kLongestProduct &&
           maxMismatches >= 0 && maxMismatches <= kMostMismatches && threePrimeExact >= 0 &&
           threePrimeExact <= kMostMismatches &&
           std::none_of(files.begin(), files.end(), [](const std::string& file) { return file.empty(); });
}

void POffTargetSettings::WriteTagged(RWFile& file) const
{
    if (*this == POffTargetSettings{})
        return;
    file.Write(kTag, sizeof kTag);
    file.Write(static_cast<unsigned int>(files.size()));
    for (const std::string& path : files)
        file.WriteString(path);
    for (const int32_t value : {maxProductLength, maxMismatches, threePrimeExact, action})
        file.Write(int{value});
}

void POffTargetSettings::ReadTagged(RWFile& file, const POffTargetSettings& defaults)
{
    *this = defaults;
    if (file.Eof())
        return;
    char tag[sizeof kTag] = {};
    file.Read(tag, sizeof tag);
    if (std::memcmp(tag, kTag, sizeof kTag) != 0)
        throw RWExternalErr(std::string(file.GetName()) + ": unknown bytes after the record");
    unsigned int count = 0;
    file.Read(count);
    // Each path takes at least its length's four bytes.
    if (count > file.RemainingBytes() / 4)
        throw RWExternalErr(std::string(file.GetName()) + ": the background file list is damaged");
    files.clear();
    for (unsigned int i = 0; i < count; ++i)
        files.push_back(file.ReadString());
    for (int32_t* field : {&maxProductLength, &maxMismatches, &threePrimeExact, &action}) {
        int value = 0;
        file.Read(value);
        *field = value;
    }
    if (!HasValidFields() || !file.Eof())
        throw RWExternalErr(std::string(file.GetName()) + ": the background settings hold values out of range");
}
