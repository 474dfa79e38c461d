/*
 * Judges from a record's read gap, layout and header whether saving over its source file would
 * lose or recast anything, and words the answer for the user. MayWriteOver is the one test, and
 * the refusals and the proposed name all start from it. When it says no, Reason looks for the
 * cause in a fixed order: what the reader left out, then a layout without a writer, then further
 * entries. Nothing is stored here, so an answer changes as soon as PSequence::MarkWritten resets
 * the record's gap and layout.
 */
#include "store/PSaveOverSource.h"

#include "store/PSaveFormat.h"
#include "store/PSequence.h"
#include "store/PSequenceAlphabet.h"
#include "store/PSequenceLayout.h"

#include <filesystem>

namespace {

constexpr const char* kChooseFile = " Choose a file to save the sequence in.";

std::string LayoutOf(const PSequence& record)
{
    using Layout = PSequence::SourceLayout;
    switch (record.GetSourceLayout()) {
    case Layout::Fasta: return "a FASTA file";
    case Layout::Pir: return "a PIR file";
    // An entry with the Embl layout comes here only when KeptFormat finds no writer for it, which
    // is the SwissProt case.
    case Layout::Embl: return "a SwissProt file";
    case Layout::Html: return "an HTML file";
    case Layout::PlainText:
    case Layout::GenBank:
    case Layout::Own: break;
    }
    return "a plain text file";
}

std::string GapText(const PSequence& record, const std::string& file, int kind)
{
    const PSequenceAlphabet& alphabet = PSequenceAlphabet::ForKind(kind);
    switch (record.GetReadGap()) {
    case PSequence::ReadGap::OverLimit:
        return "Only the first " + std::to_string(alphabet.GetLimit()) + " " + std::string(alphabet.GetUnit()) +
               " of " + file + " were read; saving over it would cut the file short.";
    case PSequence::ReadGap::EndedEarly:
        return file + " ends before its closing \"//\" line, so it may hold more than was read; saving over it "
                      "could lose that.";
    case PSequence::ReadGap::LettersLeftOut:
        return "Letters of " + file + " that are not " + PSaveOverSource::LetterCodes(kind) +
               " were left out when it was read; saving over it would lose them.";
    // MoreEntries yields no text here, so Reason can name an unwritable layout first and keep the
    // lost entries for last.
    case PSequence::ReadGap::MoreEntries:
    case PSequence::ReadGap::None:
        break;
    }
    return std::string();
}

std::string FormatName(PSaveFormat::Kind format)
{
    switch (format) {
    case PSaveFormat::Kind::GenBank: return "GenBank";
    case PSaveFormat::Kind::Embl: return "EMBL";
    case PSaveFormat::Kind::Fasta: return "FASTA";
    case PSaveFormat::Kind::Own: break;
    }
    return "this program's own layout";
}

} // namespace

std::string PSaveOverSource::LetterCodes(int kind)
{
    return kind == PSequenceAlphabet::kProtein ? "amino-acid codes" : "bases";
}

bool PSaveOverSource::MayWriteOver(const PSequence& record)
{
    // Both halves are needed: a file read whole may still have no writer, and one with a writer
    // may hold more than was read.
    return record.GetReadGap() == PSequence::ReadGap::None &&
           PSaveFormat::KeptFormat(record, record.GetNoteLines()).has_value();
}

std::string PSaveOverSource::Refusal(const PSequence& record, int kind)
{
    if (MayWriteOver(record))
        return std::string();
    return Reason(record, kind) + kChooseFile;
}

std::string PSaveOverSource::Reason(const PSequence& record, int kind)
{
    const std::string file = PSequenceLayout::FileNameOf(record.GetFilePath());
    std::string reason = GapText(record, file, kind);
    if (reason.empty() && !PSaveFormat::KeptFormat(record, record.GetNoteLines()))
        reason = file + " is " + LayoutOf(record) +
                 "; saving over it would rewrite it in this program's own layout, which other programs read "
                 "differently.";
    // Reached with a writable layout and no text from GapText. Callers must have had a no from
    // MayWriteOver, since this sentence is then true only of MoreEntries.
    if (reason.empty())
        reason = file + " holds more than the one entry that was read; saving over it would lose the others.";
    return reason;
}

std::string PSaveOverSource::ReplacementReason(const PSequence& record, int kind, PSaveFormat::Kind format)
{
    if (!MayWriteOver(record))
        return Reason(record, kind);
    // Whatever its name says, the file holds what its own format holds.
    const PSaveFormat::Kind read = PSaveFormat::KeptFormat(record, record.GetNoteLines()).value_or(format);
    // A file read as GenBank and saved as GenBank gives the empty string; saved as FASTA it gives
    // the warning, even if its name already ends in ".fasta".
    if (read == format)
        return std::string();
    return PSequenceLayout::FileNameOf(record.GetFilePath()) + " was read as " + FormatName(read) +
           "; saving it in " + FormatName(format) + " would replace it, and what " + FormatName(format) +
           " does not hold would be lost.";
}

std::string PSaveOverSource::ProposedName(const PSequence& record, const std::string& type)
{
    std::filesystem::path name(PSequenceLayout::FileNameOf(record.GetFilePath()));
    // With type ".gb", "reads.pir" is proposed as "reads.gb"; a record that may go back keeps its
    // name untouched.
    if (!MayWriteOver(record))
        name.replace_extension(type);
    return name.string();
}
