#include "align/PNativeAlignmentFile.h"

#include "align/PAlignmentRowList.h"
#include "platform/collect/RWFile.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/StoredGraph.h"

#include <cstring>
#include <fstream>

PNativeAlignmentFile::Status PNativeAlignmentFile::Read(const RWCString& path, RWOrdered& rows,
                                                        RWCString& error)
{
    // The store loads the file whole; a large file of another format is turned away on its head.
    if (std::ifstream head(path.data(), std::ios::binary); head.is_open() && !HasSignature(head)) {
        error = RWCString(path.str() + " is not a native alignment file");
        return Status::NotNative;
    }
    RWFile file(path, "rb");
    if (!file.isValid()) {
        error = RWCString(file.ErrorText());
        return Status::Unreadable;
    }
    return Read(file, rows, error);
}

PNativeAlignmentFile::Status PNativeAlignmentFile::Read(RWFile& file, RWOrdered& rows, RWCString& error)
{
    if (!HasSignature(file)) {
        error = RWCString(std::string(file.GetName()) + " is not a native alignment file");
        return Status::NotNative;
    }
    RWOrdered* restored =
        StoredGraph::RestoreWhole(file, &PAlignmentRowList::IsRowList, "a sound list of alignment rows", error);
    if (restored == nullptr)
        return Status::Damaged;
    StoredGraph::MoveItems(restored, rows);
    return Status::Read;
}

bool PNativeAlignmentFile::HasSignature(RWFile& file)
{
    char field[signatureSize] = {};
    if (!file.SeekToBegin() || file.RemainingBytes() < signatureSize)
        return false;
    file.Read(field, signatureSize);
    // Compared as a zero-terminated text: a 16th byte that is not zero does not match.
    return std::memcmp(field, signature, signatureSize) == 0;
}

bool PNativeAlignmentFile::HasSignature(std::istream& head)
{
    char field[signatureSize] = {};
    return head.read(field, signatureSize) && std::memcmp(field, signature, signatureSize) == 0;
}

bool PNativeAlignmentFile::Write(const RWCString& path, const RWOrdered& rows, RWCString& error)
{
    if (!PAlignmentRowList::IsRowList(&rows)) {
        error = RWCString("Nothing was written to " + std::string(path.data()) +
                          ": the alignment holds no rows that an alignment file can keep");
        return false;
    }
    return StoredGraph::WriteWhole(
        path,
        [&rows](RWFile& file) {
            file.Write(signature, signatureSize);
            file << static_cast<const RWCollectable*>(&rows);
        },
        error);
}
