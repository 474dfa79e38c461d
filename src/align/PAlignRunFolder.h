#pragma once
// A private folder (mode 0700, under the system's temporary folder) that holds the aligner's
// input and output files for one run, so that no other user or run can see or replace them.
// The folder and its files are removed when the object goes.

#include "platform/collect/RWCString.h"

class PAlignRunFolder {
public:
    PAlignRunFolder();
    ~PAlignRunFolder();
    PAlignRunFolder(const PAlignRunFolder&) = delete;
    PAlignRunFolder& operator=(const PAlignRunFolder&) = delete;

    // False when the folder could not be made; ErrorText() then says why.
    bool IsValid() const { return !folder_.isNull(); }
    const RWCString& ErrorText() const { return error_; }
    const RWCString& GetFolder() const { return folder_; }
    // The aligner's input (Testalb2.seq) and output (Testalb2.aln) in the folder.
    RWCString GetInputPath() const;
    RWCString GetOutputPath() const;

private:
    RWCString folder_;
    RWCString error_;
};
