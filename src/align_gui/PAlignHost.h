#pragma once
// What the alignment windows need of the program: the run of an alignment whose input file
// is written, and the closing of the windows built on the current sequence before the
// result replaces it.

class PAlignRowNames;
class PAlignRunFolder;

class PAlignHost {
public:
    virtual ~PAlignHost() = default;

    // Runs the aligner on the input file of the folder, which names the sequences as `names`
    // does, in the Alignment Progress window and, when the user takes the result, shows it as the
    // current alignment with its rows named back.
    virtual void RunAlignment(const PAlignRunFolder& folder, const PAlignRowNames& names) = 0;
    // Asks to close the primer design and site analysis windows when any is open, and closes
    // them; false when the user kept them.
    virtual bool CloseWindowsForAlignment() = 0;
};
