#include "store/PSaveDestination.h"

#include "store/PSaveOverSource.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceTextWriter.h"

#include <filesystem>

namespace {

std::string NameUpToDot(const std::string& name)
{
    return name.substr(0, name.find('.'));
}

// A name without a suffix gets the file type of its kind ("NewSequence" becomes "NewSequence.seq").
std::string WithSuffix(const std::string& name, const std::string& type)
{
    if (name.empty() || type.empty() || !std::filesystem::path(name).extension().empty())
        return name;
    return name + "." + type;
}

PFileLocation RecordFile(const PSequence& record, const std::string& type)
{
    PFileLocation file = PFileLocation::FromPath(record.GetFilePath());
    file.type = type;
    return file;
}

} // namespace

PSaveDestination::PSaveDestination(PFileLocation file, bool withOrigin, Naming naming)
    : file(std::move(file)), withOrigin(withOrigin), naming(naming)
{
}

std::string PSaveDestination::FileTypeForKind(int kind)
{
    if (kind == PSequenceDoc::kDNA)
        return "seq";
    if (kind == PSequenceDoc::kRNA)
        return "rna";
    return "pro";
}

bool PSaveDestination::WithOrigin(const Setting& setting)
{
    return setting.closeTarget.has_value() || setting.newSequence;
}

std::optional<PSaveDestination> PSaveDestination::ForSave(const PSequence* record, const Setting& setting,
                                                          std::string& refusal)
{
    refusal.clear();
    if (setting.translated || record == nullptr || record->GetFilePath().empty())
        return std::nullopt;
    refusal = PSaveOverSource::Refusal(*record, setting.originalKind);
    if (!refusal.empty())
        return std::nullopt;
    return PSaveDestination(RecordFile(*record, FileTypeForKind(setting.originalKind)), WithOrigin(setting));
}

PSaveDestination PSaveDestination::ForDocumentFile(const std::optional<PFileLocation>& documentFile,
                                                   const std::string& currentName, const Setting& setting)
{
    return PSaveDestination(
        documentFile.value_or(PFileLocation{setting.defaultFolder, FileTypeForKind(setting.originalKind), currentName}),
        WithOrigin(setting));
}

PFileLocation PSaveDestination::OwnFile(const PSequence* record, const std::optional<PFileLocation>& documentFile,
                                        const Setting& setting)
{
    const std::string type = FileTypeForKind(setting.originalKind);
    if (record != nullptr && !record->GetFilePath().empty())
        return RecordFile(*record, type);
    PFileLocation own = record == nullptr ? documentFile.value_or(PFileLocation{setting.defaultFolder, "", ""})
                                          : PFileLocation{setting.defaultFolder, "", ""};
    own.type = type;
    return own;
}

PFileLocation PSaveDestination::SaveAsOffer(const PSequence* record, const PFileLocation& own,
                                            const std::string& currentName, const Setting& setting)
{
    if (setting.translated)
        return PFileLocation{setting.defaultFolder, FileTypeForKind(setting.shownKind), NameUpToDot(own.name)};
    PFileLocation offer = own;
    if (record != nullptr && !record->GetFilePath().empty())
        offer.name = PSaveOverSource::ProposedName(*record, offer.type);
    if (offer.name.empty())
        offer.name = WithSuffix(currentName, offer.type);
    return offer;
}

PSaveDestination PSaveDestination::ForSaveAs(PFileLocation chosen, const Setting& setting)
{
    chosen.name = WithSuffix(chosen.name, chosen.type);
    return PSaveDestination(std::move(chosen), WithOrigin(setting));
}

bool PSaveDestination::IsUnsavedAlignmentRow(const PSequence& record)
{
    return !record.GetName().empty() && record.GetFilePath().empty() && record.IsNameFixed();
}

PSaveDestination PSaveDestination::ForRequestedRecord(const PSequence& record, const Setting& setting)
{
    if (record.GetFilePath().empty() && !record.IsNameFixed() && setting.closeTarget)
        return PSaveDestination(*setting.closeTarget, true, Naming::CloseTarget);
    return PSaveDestination(PFileLocation::FromPath(record.GetFilePath()), WithOrigin(setting));
}

std::vector<std::string> PSaveDestination::HeaderFor(PSequence::SourceLayout from,
                                                      const std::vector<std::string>& header) const
{
    if (from == layout)
        return header;
    return PSequenceTextWriter::HeaderInOwnLayout(header, from == PSequence::SourceLayout::Html);
}
