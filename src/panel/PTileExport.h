#pragma once

#include <ostream>
#include <string>

class PTileDesign;
class PTileReference;

// The files a panel is written to: the primer BED that amplicon-sequencing pipelines read
// (0-based half-open, one row a primer), the amplicon BED, a table of primers with their
// figures and pools, a FASTA of the amplicons, and the synthesis order rows of one pool.
class PTileExport {
public:
    enum class BedForm {
        // chrom start end name pool strand sequence
        kSevenColumns,
        // chrom start end name pool strand: the older form with the pool in the score column.
        kSixColumns
    };

    static void WritePrimerBed(const PTileDesign& design, BedForm form, std::ostream& out);
    // chrom start end <scheme>_<n> pool +
    static void WriteAmpliconBed(const PTileDesign& design, std::ostream& out);
    // A header line, then a row a primer: name, pool, strand, start, end, sequence, length,
    // Tm, GC%, duplex ΔG, degeneracy, rating, stringency of its amplicon.
    static void WritePrimerTable(const PTileDesign& design, std::ostream& out);
    // A record an amplicon, named <scheme>_<n>, of the reference's bases it spans.
    static void WriteAmpliconFasta(const PTileDesign& design, const PTileReference& reference, std::ostream& out);
    // The order form's rows (name, sequence, scale, purification, as the Synthesis Order
    // Form exports them for ordering) of every primer of the pool.
    static void WriteOrderForm(const PTileDesign& design, int pool, std::ostream& out);

    enum class File { kPrimerBed, kAmpliconBed, kPrimerTable, kAmpliconFasta };
    // PREFIX.primer.bed, PREFIX.amplicon.bed, PREFIX.primers.tsv, PREFIX.amplicons.fasta: the
    // names WriteAll gives the files, and those a window proposes for each of them.
    static std::string FileName(const std::string& prefix, File file);
    // PREFIX.pool<N>.order.csv.
    static std::string OrderFormName(const std::string& prefix, int pool);

    // Writes each of the files above (the order form for every pool) under the names above with
    // the program's safe writer; false with `error` set at the first that fails.
    static bool WriteAll(const PTileDesign& design, const PTileReference& reference, const std::string& prefix,
                         BedForm form, std::string& error);
};
