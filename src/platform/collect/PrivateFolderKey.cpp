/*
 * Hands back a key that was either read from the folder or committed to it, so a later run can
 * find the same one. Of tries in turn the stored key, a new file that may not replace another, the
 * stored key once more, and last a forced replacement.
 */
#include "platform/collect/PrivateFolderKey.h"

#include "platform/collect/PrivateFileWriter.h"
#include "platform/collect/PrivateFolder.h"
#include "platform/collect/ReadOnlyFileMap.h"

#include <cstring>
#include <string_view>
#include <sys/random.h>

namespace {

std::optional<SipHash::Key> Stored(const PrivateFolder& folder)
{
    const std::shared_ptr<const ReadOnlyFileMap> mapping = folder.Map(PrivateFolderKey::kFileName);
    const std::string_view bytes = mapping->Bytes();
    // A file that Map turned down has no bytes and fails here, just like one that is cut short or
    // too long.
    if (bytes.size() != SipHash::kKeySize)
        return std::nullopt;
    SipHash::Key key;
    std::memcpy(key.data(), bytes.data(), key.size());
    return key;
}

bool Random(SipHash::Key& key)
{
    // A short count is a failure too, since the rest of the key would be left unset.
    return ::getrandom(key.data(), key.size(), 0) == static_cast<ssize_t>(key.size());
}

} // namespace

std::optional<SipHash::Key> PrivateFolderKey::Of(PrivateFolder& folder)
{
    if (std::optional<SipHash::Key> key = Stored(folder))
        return key;
    SipHash::Key made;
    std::unique_ptr<PrivateFileWriter> writer = folder.Create(kFileName);
    if (writer == nullptr || !Random(made)
        || !writer->Write({reinterpret_cast<const char*>(made.data()), made.size()}))
        return std::nullopt;
    // A key that another run put in place first is the one; a damaged or foreign one is replaced.
    if (writer->Commit(false))
        return made;
    if (std::optional<SipHash::Key> key = Stored(folder))
        return key;
    // The first writer is spent once Commit has run, so the same key goes out through a new one.
    writer = folder.Create(kFileName);
    if (writer == nullptr || !writer->Write({reinterpret_cast<const char*>(made.data()), made.size()})
        || !writer->Commit(true))
        return std::nullopt;
    return made;
}
