#pragma once
// What the alignment windows need of the program: the run of an alignment whose input file
// is written, and what is built on the current sequence, which the result replaces.

#include "common/PSequenceDependents.h"

class PAlignRowNames;
class PAlignRunFolder;

class PAlignHost {
public:
    virtual ~PAlignHost() = default;

    // Runs the aligner on the input file of the folder, which names the sequences as `names`
    // does, in the Alignment Progress window and, when the user takes the result, shows it as the
    // current alignment with its rows named back.
    virtual void RunAlignment(const PAlignRunFolder& folder, const PAlignRowNames& names) = 0;
    // What is built on the current sequence, which the result replaces.
    virtual PSequenceDependents& GetDependents() = 0;
};
