#pragma once

#include <algorithm>
#include <string>
#include <vector>

// What a writer of a standard format needs to know of a record beyond its header lines and
// letters: enough to make a header of its own when the record comes from another format.
struct PRecordFacts {
    std::string name;
    std::string description;
    int kind = 1;            // the kinds of PSequenceAlphabet
    std::string date;        // "15-DEC-2026", when the entry last changed
    std::string accession;       // "X56734"
    std::string sequenceVersion; // "3" of "X56734.3", EMBL's "SV 3"
    // Feature lines from column 6 on (key, then location or qualifier from column 22), for a
    // record that brings features from another format.
    std::vector<std::string> featureLines;
    // What the entry's LOCUS or ID line said, each in the words of the format that writes it;
    // empty where nothing was said.
    std::string topology;        // "linear", "circular"
    std::string genBankMolecule; // "DNA", "mRNA", "ss-RNA"
    std::string emblMolecule;    // "genomic DNA", "mRNA", "other RNA"
    std::string genBankDivision; // "PLN"
    std::string emblClass;       // "STD"
    std::string emblDivision;    // "PLN"

    std::string Topology() const { return topology.empty() ? std::string("linear") : topology; }

    // The name as one token of a LOCUS or ID line.
    std::string NameToken() const
    {
        std::string token = name;
        std::replace(token.begin(), token.end(), ' ', '_');
        return token.empty() ? std::string("unnamed") : token;
    }
};
