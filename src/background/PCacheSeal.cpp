/*
 * Builds a seal as readable lines followed by their keyed hash; Put stores it in the folder, and
 * Holds builds it afresh to compare with the stored bytes.
 */
#include "background/PCacheSeal.h"

#include "platform/collect/PrivateFileWriter.h"
#include "platform/collect/PrivateFolder.h"
#include "platform/collect/ReadOnlyFileMap.h"

#include <memory>

std::string PCacheSeal::NameFor(const std::string& cacheName) { return cacheName + ".checked"; }

std::string PCacheSeal::Of(const SipHash::Key& key, const std::string& cacheName, const FileIdentity& identity,
                           std::uint64_t fileHash)
{
    std::string seal = "VNTRSEAL\n" + cacheName + '\n' + identity.Text() + '\n' + std::to_string(fileHash) + '\n';
    SipHash keyed(key);
    keyed.Add(seal);
    // The hash covers all the text before it and is appended as raw bytes in the machine's own
    // order.
    const std::uint64_t value = keyed.Value();
    seal.append(reinterpret_cast<const char*>(&value), sizeof value);
    return seal;
}

bool PCacheSeal::Holds(const PrivateFolder& folder, const SipHash::Key& key, const std::string& cacheName,
                       const FileIdentity& identity, std::uint64_t fileHash)
{
    const std::shared_ptr<const ReadOnlyFileMap> seal = folder.Map(NameFor(cacheName));
    // Comparing whole seals needs no parsing: a change in the key, name, identity or file hash
    // shows as different bytes.
    return seal->IsMapped() && seal->Bytes() == Of(key, cacheName, identity, fileHash);
}

void PCacheSeal::Put(PrivateFolder& folder, const SipHash::Key& key, const std::string& cacheName,
                     const FileIdentity& identity, std::uint64_t fileHash)
{
    std::unique_ptr<PrivateFileWriter> writer = folder.Create(NameFor(cacheName));
    // Committed only after a complete write; a failure is not reported.
    if (writer != nullptr && writer->Write(Of(key, cacheName, identity, fileHash)))
        writer->Commit();
}
