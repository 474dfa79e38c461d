#include "store/PUnreadableFile.h"

#include "store/PLineTable.h"

std::string PUnreadableFile::Reason(const PLineTable& table)
{
    if (table.IsEmpty())
        return kEmpty;
    if (table.WasCut())
        return kTooLarge;
    if (!table.LooksBinary())
        return std::string();
    return table.LooksCompressed() ? kCompressed : kNotSequenceFile;
}

std::string PUnreadableFile::Note(const std::string& fileName, const std::string& reason)
{
    return "Unable to open file " + fileName + ". " + reason;
}
