#pragma once
// The program's own alignment file (extension "aln"): a 16-byte signature field, the
// 15 characters "Kestrovalindrex" and a zero byte, then the row list as one stored
// collectable (RWOrdered of PMSCollectableSeq).

#include "platform/collect/RWCString.h"

#include <cstddef>
#include <iosfwd>

class RWFile;
class RWOrdered;

class PNativeAlignmentFile {
public:
    static constexpr char signature[] = "Kestrovalindrex";
    static constexpr std::size_t signatureSize = 16;

    enum class Status { Read, Unreadable, NotNative, Damaged };

    // Appends the file's rows to `rows` (which the caller owns with the rows) when the file
    // is a sound native file; otherwise `rows` is left as it was and `error` says why.
    static Status Read(const RWCString& path, RWOrdered& rows, RWCString& error);
    static Status Read(RWFile& file, RWOrdered& rows, RWCString& error);
    // Replaces the file whole, or leaves it as it was and returns false with `error` set. Only
    // rows that Read accepts are written: no empty list, no row without a name or letters.
    static bool Write(const RWCString& path, const RWOrdered& rows, RWCString& error);

private:
    static bool HasSignature(RWFile& file);
    static bool HasSignature(std::istream& head);
};
