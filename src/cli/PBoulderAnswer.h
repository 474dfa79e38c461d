#pragma once

#include "cli/PStructureMeltingFigures.h"

#include <memory>
#include <string>
#include <vector>

class PBoulderRequest;
class PBoulderWriter;
class PCPrimer;
class PHeadlessSearchProgress;
class PPair;
class PPrimerDesignDoc;

// The output tags of one record: how many oligos of each kind are returned and, for each, its
// place, letters, Tm, GC%, 3' end stability, the melting temperatures of its structures (or,
// without the thermodynamic alignment, the free energies of its most stable dimer, dimer by a 3'
// end and hairpin as the analysis finds them), its penalty (100 less the program's rating) and,
// for a pair, the product's size and Tm. Places count from the record's first base index.
class PBoulderAnswer {
public:
    PBoulderAnswer(const PBoulderRequest& request, PPrimerDesignDoc& document, PBoulderWriter& writer);
    ~PBoulderAnswer();
    PBoulderAnswer(const PBoulderAnswer&) = delete;
    PBoulderAnswer& operator=(const PBoulderAnswer&) = delete;

    // The oligos written; pairs count once. probes: none, or the internal oligo of each pair.
    int WritePairs(const std::vector<const PPair*>& pairs, const std::vector<const PCPrimer*>& probes = {});
    // Left, right and internal oligos (probes are internal).
    int WritePrimers(const std::vector<const PCPrimer*>& left, const std::vector<const PCPrimer*>& right,
                     const std::vector<const PCPrimer*>& internal);
    // What the search left of each strand's candidates, where its steps match the pipelines';
    // probes: the progress of the probes picked with the pairs, if any.
    void WriteExplain(const PHeadlessSearchProgress& progress, const PHeadlessSearchProgress* probes);
    // The primers the record gives, analysed as the analysis command does.
    int WriteGiven(const std::string& left, const std::string& right);

    // The letters as the analysis holds an oligo of that strand: 5' to 3' for the sense strand.
    static std::unique_ptr<PCPrimer> MakePrimer(const std::string& letters5to3, int position, bool sense);

private:
    // analysed: the primer as the analysis found its structures; only without the alignment.
    void WritePrimer(const std::string& side, std::size_t index, const PCPrimer& primer, const PCPrimer* analysed);
    void WriteOligo(const std::string& side, std::size_t index, const PCPrimer& oligo);
    void WriteStrandExplain(const std::string& side, const PHeadlessSearchProgress& progress, bool sense);
    void WriteStructures(const std::string& prefix, const PCPrimer& primer, const PCPrimer* analysed);
    void WritePair(std::size_t index, const PPair& pair);
    void WriteCounts(std::size_t left, std::size_t right, std::size_t internal, std::size_t pairs);
    std::string Place(const PCPrimer& primer, bool rightSide) const;
    std::unique_ptr<PCPrimer> Analysed(const PCPrimer& primer) const;
    bool Aligns() const;

    const PBoulderRequest& itsRequest;
    PPrimerDesignDoc& itsDocument;
    PBoulderWriter& itsWriter;
    PStructureMeltingFigures itsMelting;
};
