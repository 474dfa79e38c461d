#pragma once

#include "store/PRecordFacts.h"

#include <string>
#include <vector>

// What a GenBank LOCUS line or an EMBL ID line (with its DT and AC lines) says of an entry, read
// into the facts each format's own header needs: topology, molecule, division, date, accession
// and sequence version, so that an entry saved in the other format keeps them. A fact the header
// does not give stays as it was.
class PEntryFacts {
public:
    static void Read(const std::vector<std::string>& header, PRecordFacts& facts);

private:
    static void ReadLocusLine(const std::string& line, PRecordFacts& facts);
    static void ReadIdLine(const std::string& line, PRecordFacts& facts);
    // "ACCESSION   X56734" and "VERSION     X56734.3"; EMBL's "AC   X56734;".
    static void ReadAccession(const std::vector<std::string>& header, PRecordFacts& facts);
    // The source feature's /mol_type names the molecule in EMBL's words.
    static std::string SourceMoleculeType(const std::vector<std::string>& header);
    static std::string EmblMoleculeOf(const std::string& genBankMolecule);
    static std::string GenBankMoleculeOf(const std::string& emblMolecule);
    static void SetDivisionFromGenBank(const std::string& division, PRecordFacts& facts);
    static std::string GenBankDivisionOf(const std::string& emblClass, const std::string& emblDivision);
};
