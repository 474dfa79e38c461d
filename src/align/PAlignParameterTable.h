#pragma once
// data/Parameter.tbl: the twenty items of one PMSAlignParameter record (PMSAlignParameter::Save)
// with no signature or framing around them, in binary form.

#include "platform/collect/RWCString.h"

class PMSAlignParameter;
class RWFile;

class PAlignParameterTable {
public:
    enum class Status { Loaded, Missing, Damaged };

    // Takes the stored values only when the whole record reads soundly; otherwise the
    // parameters keep their values and `error` names the file and says why. Missing: there is
    // no such file; Damaged: there is one, but it cannot be read or holds no sound record.
    static Status Load(const RWCString& path, PMSAlignParameter& parameters, RWCString& error);
    static Status Load(RWFile& file, PMSAlignParameter& parameters, RWCString& error);
    // Replaces the file whole, or leaves it as it was and returns false with `error` set.
    static bool Save(const RWCString& path, const PMSAlignParameter& parameters, RWCString& error);
};
