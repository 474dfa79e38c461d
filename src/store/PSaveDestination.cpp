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

PSaveDestination::PSaveDestination(PFileLocation file, bool withOrigin, Naming naming, PSaveFormat::Kind format)
    : file(std::move(file)), withOrigin(withOrigin), naming(naming), format(format)
{
}

PSaveFormat::Kind PSaveDestination::KeptFormat(const PSequence* record)
{
    if (record == nullptr)
        return PSaveFormat::Kind::Own;
    return PSaveFormat::KeptFormat(*record, record->GetNoteLines()).value_or(PSaveFormat::Kind::Own);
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
    return PSaveDestination(RecordFile(*record, FileTypeForKind(setting.originalKind)), WithOrigin(setting),
                            Naming::OwnFile, KeptFormat(record));
}

PSaveDestination PSaveDestination::ForDocumentFile(const std::optional<PFileLocation>& documentFile,
                                                   const std::string& currentName, const PSequence* shown,
                                                   const Setting& setting)
{
    return PSaveDestination(
        documentFile.value_or(PFileLocation{setting.defaultFolder, FileTypeForKind(setting.originalKind), currentName}),
        WithOrigin(setting), Naming::OwnFile, setting.translated ? PSaveFormat::Kind::Own : KeptFormat(shown));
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
    if (const std::string type = PSaveFormat::FileType(KeptFormat(record)); !type.empty())
        offer.type = type;
    if (record != nullptr && !record->GetFilePath().empty())
        offer.name = PSaveOverSource::ProposedName(*record, offer.type);
    if (offer.name.empty())
        offer.name = WithSuffix(currentName, offer.type);
    return offer;
}

std::vector<std::string> PSaveDestination::SaveAsTypes(const PSequence* record, const Setting& setting,
                                                        std::optional<PSaveFormat::Kind> first)
{
    if (!first && !setting.translated && record != nullptr)
        first = KeptFormat(record);
    const std::string ownType = FileTypeForKind(setting.translated ? setting.shownKind : setting.originalKind);
    const std::string own = "*." + ownType + " (*." + ownType + ")";
    std::vector<std::string> types;
    if (first && *first != PSaveFormat::Kind::Own)
        types.push_back(PSaveFormat::TypeLabel(*first));
    else
        types.push_back(own);
    for (const PSaveFormat::Kind kind : {PSaveFormat::Kind::GenBank, PSaveFormat::Kind::Embl, PSaveFormat::Kind::Fasta})
        if (kind != first)
            types.push_back(PSaveFormat::TypeLabel(kind));
    if (types.front() != own)
        types.push_back(own);
    return types;
}

PSaveDestination PSaveDestination::ForSaveAs(PFileLocation chosen, const PSequence* shown, const Setting& setting)
{
    chosen.name = WithSuffix(chosen.name, chosen.type);
    const auto ownType = [&setting](const std::string& type) {
        return type == FileTypeForKind(setting.originalKind) || type == FileTypeForKind(setting.shownKind);
    };
    const std::string suffix = std::filesystem::path(chosen.name).extension().string();
    // A known suffix typed in the name wins over the chosen type.
    if (!suffix.empty() && ownType(suffix.substr(1)))
        return PSaveDestination(std::move(chosen), WithOrigin(setting), Naming::OwnFile, PSaveFormat::Kind::Own);
    const PSaveFormat::Kind recordsOwn = setting.translated ? PSaveFormat::Kind::Own : KeptFormat(shown);
    const PSaveFormat::Kind typed = ownType(chosen.type)
                                        ? PSaveFormat::Kind::Own
                                        : PSaveFormat::ForFileName("file." + chosen.type).value_or(recordsOwn);
    const PSaveFormat::Kind format = PSaveFormat::ForFileName(chosen.name).value_or(typed);
    return PSaveDestination(std::move(chosen), WithOrigin(setting), Naming::OwnFile, format);
}

std::string PSaveDestination::CannotHold(const Setting& setting) const
{
    const bool protein = setting.shownKind == PSequenceDoc::kProtein;
    const std::string keepers = " Save it as FASTA or in the program's protein layout (.pro), which keep every letter.";
    if (protein && format == PSaveFormat::Kind::Embl)
        return "EMBL files hold nucleotide sequences only, so the protein was not saved as " + file.name + "." + keepers;
    if (setting.translated && format == PSaveFormat::Kind::GenBank)
        return "The translated protein was not saved as " + file.name +
               ": the GenBank record's header and features describe the DNA, not the protein." + keepers;
    return std::string();
}

bool PSaveDestination::IsUnsavedAlignmentRow(const PSequence& record)
{
    return !record.GetName().empty() && record.GetFilePath().empty() && record.IsNameFixed();
}

PSaveDestination PSaveDestination::ForRequestedRecord(const PSequence& record, const Setting& setting)
{
    const auto asked = [](const PFileLocation& file) {
        return PSaveFormat::ForFileName(file.name).value_or(PSaveFormat::Kind::Own);
    };
    if (record.GetFilePath().empty() && !record.IsNameFixed() && setting.closeTarget)
        return PSaveDestination(*setting.closeTarget, true, Naming::CloseTarget, asked(*setting.closeTarget));
    // Its own file keeps its format; a file chosen in its place takes the one its name asks for.
    const PFileLocation file = PFileLocation::FromPath(record.GetFilePath());
    return PSaveDestination(file, WithOrigin(setting), Naming::OwnFile,
                            PSaveOverSource::MayWriteOver(record) ? KeptFormat(&record) : asked(file));
}

std::vector<std::string> PSaveDestination::HeaderFor(PSequence::SourceLayout from,
                                                      const std::vector<std::string>& header) const
{
    const bool own = from == PSequence::SourceLayout::Own || from == PSequence::SourceLayout::GenBank;
    if (format != PSaveFormat::Kind::Own || own)
        return header;
    return PSequenceTextWriter::HeaderInOwnLayout(header, from == PSequence::SourceLayout::Html);
}
