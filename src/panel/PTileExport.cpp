/*
 * Turns a design into the text files of a panel: BED, table, FASTA and order forms. Each Write
 * function only formats to a stream it is given, so it can serve a file or any other stream.
 * WriteAll pairs them with the names from FileName and OrderFormName and sends each through
 * WriteFile, which commits the file or reports why it could not.
 */
#include "panel/PTileExport.h"

#include "database/POrderFormExport.h"
#include "panel/PTileDesign.h"
#include "panel/PTileReference.h"
#include "platform/collect/PTableWriter.h"
#include "platform/collect/SafeFileWriter.h"

#include <cstdio>
#include <functional>

namespace {

constexpr std::size_t kFastaLineLength = 60;

// Rounds rather than cuts: 59.96 becomes "60.0". snprintf bounds the text to the buffer.
std::string OneDecimal(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(value));
    return text;
}

// The callback returns nothing, so commit() alone decides success. The error is touched only on
// failure.
bool WriteFile(const std::string& path, const std::function<void(std::ostream&)>& write, std::string& error)
{
    SafeFileWriter writer(path);
    write(writer.stream());
    if (writer.commit())
        return true;
    error = writer.error();
    return false;
}

}  // namespace

// Start and end go out as the design stores them, with no shift. The two forms differ only in the
// trailing sequence column.
void PTileExport::WritePrimerBed(const PTileDesign& design, BedForm form, std::ostream& out)
{
    for (const PTileDesign::Primer& primer : design.GetPrimers()) {
        out << design.GetReferenceName() << '\t' << primer.start << '\t' << primer.end << '\t' << primer.name << '\t'
            << primer.pool << '\t' << (primer.forward ? '+' : '-');
        if (form == BedForm::kSevenColumns)
            out << '\t' << primer.sequence;
        out << '\n';
    }
}

void PTileExport::WriteAmpliconBed(const PTileDesign& design, std::ostream& out)
{
    // The strand is a fixed plus, since an amplicon has no direction of its own. Its name is built
    // as in the FASTA, so the records of both files can be matched.
    for (const PTileDesign::Amplicon& amplicon : design.GetAmplicons()) {
        out << design.GetReferenceName() << '\t' << amplicon.start << '\t' << amplicon.end << '\t'
            << design.GetRequest().scheme << '_' << amplicon.number << '\t' << amplicon.pool << "\t+\n";
    }
}

void PTileExport::WritePrimerTable(const PTileDesign& design, std::ostream& out)
{
    PTableWriter table(out, PTableWriter::Form::kTabSeparated,
                       {"name", "pool", "strand", "start", "end", "sequence", "length", "tm", "gc_percent",
                        "delta_g", "degeneracy", "rating"});
    table.WriteHeaderIfNone();
    for (std::size_t i = 0; i < design.GetPrimers().size(); ++i) {
        const PTileDesign::Primer& primer = design.GetPrimers()[i];
        // The cells must stay in the order of the header names above. The flag after the text is
        // set for the figures, and for Tm and rating only when the primer has one.
        table.Write({{primer.name},
                     {std::to_string(primer.pool), true},
                     {primer.forward ? "+" : "-"},
                     {std::to_string(primer.start), true},
                     {std::to_string(primer.end), true},
                     {primer.sequence},
                     {std::to_string(primer.sequence.size()), true},
                     {primer.ShownTm(), primer.tm.has_value()},
                     {OneDecimal(primer.gcPercent), true},
                     {OneDecimal(primer.freeEnergy), true},
                     {std::to_string(int(primer.degeneracy + 0.5f)), true},
                     {primer.ShownRating(), primer.rating.has_value()}});
    }
}

void PTileExport::WriteAmpliconFasta(const PTileDesign& design, const PTileReference& reference, std::ostream& out)
{
    for (const PTileDesign::Amplicon& amplicon : design.GetAmplicons()) {
        out << '>' << design.GetRequest().scheme << '_' << amplicon.number << '\n';
        // The end is exclusive: start 30 and end 430 take 400 bases. The reference must be the one
        // the design was made on, as substr throws when the start lies past its end.
        const std::string bases =
            reference.GetLetters().substr(std::size_t(amplicon.start), std::size_t(amplicon.end - amplicon.start));
        // 130 bases give lines of 60, 60 and 10; 120 give two full lines and no empty third.
        for (std::size_t at = 0; at < bases.size(); at += kFastaLineLength)
            out << bases.substr(at, kFastaLineLength) << '\n';
    }
}

void PTileExport::WriteOrderForm(const PTileDesign& design, int pool, std::ostream& out)
{
    std::vector<POrderFormLayout::Row> rows;
    // Rows are numbered from 1 within the pool, because the size is read before the row is added.
    // A pool without primers passes an empty list on.
    for (const PTileDesign::Primer* primer : design.PoolPrimers(pool))
        rows.push_back(POrderFormExport::RowFor(int(rows.size()) + 1, primer->name, primer->sequence));
    POrderFormExport::WriteCsv(rows, out);
}

std::string PTileExport::FileName(const std::string& prefix, File file)
{
    // With no default case, a compiler can warn when a new File value lacks a name. The return
    // after the switch serves only values outside the enumeration.
    switch (file) {
    case File::kPrimerBed: return prefix + ".primer.bed";
    case File::kAmpliconBed: return prefix + ".amplicon.bed";
    case File::kPrimerTable: return prefix + ".primers.tsv";
    case File::kAmpliconFasta: return prefix + ".amplicons.fasta";
    }
    return prefix;
}

std::string PTileExport::OrderFormName(const std::string& prefix, int pool)
{
    return prefix + ".pool" + std::to_string(pool) + ".order.csv";
}

bool PTileExport::WriteAll(const PTileDesign& design, const PTileReference& reference, const std::string& prefix,
                           BedForm form, std::string& error)
{
    // The && chain stops at the first failure, so the error keeps that file's reason and later
    // files are not tried. Files already committed stay in place.
    bool written =
        WriteFile(FileName(prefix, File::kPrimerBed), [&](std::ostream& out) { WritePrimerBed(design, form, out); },
                  error) &&
        WriteFile(FileName(prefix, File::kAmpliconBed), [&](std::ostream& out) { WriteAmpliconBed(design, out); },
                  error) &&
        WriteFile(FileName(prefix, File::kPrimerTable), [&](std::ostream& out) { WritePrimerTable(design, out); },
                  error) &&
        WriteFile(FileName(prefix, File::kAmpliconFasta),
                  [&](std::ostream& out) { WriteAmpliconFasta(design, reference, out); }, error);
    // Pools count from 1, so two pools give .pool1 and .pool2. Testing written first skips the
    // order forms after an earlier failure.
    for (int pool = 1; written && pool <= design.GetRequest().pools; ++pool) {
        written = WriteFile(OrderFormName(prefix, pool), [&](std::ostream& out) { WriteOrderForm(design, pool, out); },
                            error);
    }
    return written;
}
