#include "background/PBackgroundCache.h"

#include "background/PBackgroundReader.h"
#include "platform/collect/ReadOnlyFileMap.h"
#include "platform/collect/SafeFileWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string_view>
#include <system_error>

namespace {

constexpr char kMagic[8] = {'V', 'N', 'T', 'R', 'B', 'G', 'I', 'X'};
constexpr std::uint64_t kVersion = 1;

// Not a guard against malice, only against change and damage: eight bytes at a time.
class ContentHash {
public:
    void Add(const char* bytes, std::size_t count)
    {
        std::size_t whole = count - count % 8;
        for (std::size_t i = 0; i < whole; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            Mix(word);
        }
        for (std::size_t i = whole; i < count; ++i)
            Mix(static_cast<unsigned char>(bytes[i]));
        Mix(count);
    }
    std::uint64_t Value() const { return itsValue; }

private:
    void Mix(std::uint64_t word)
    {
        itsValue = (itsValue ^ word) * 0x100000001b3ull;
        itsValue ^= itsValue >> 29;
    }
    std::uint64_t itsValue = 0xcbf29ce484222325ull;
};

bool HashFile(const std::filesystem::path& file, std::uint64_t& hash)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    ContentHash content;
    std::vector<char> block(1 << 20);
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
        content.Add(block.data(), static_cast<std::size_t>(in.gcount()));
    hash = content.Value();
    return !in.bad();
}

// The path, size and time of a file, as one line; false when the file cannot be looked at.
bool StampOf(const std::filesystem::path& file, std::string& stamp)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return false;
    auto time = std::filesystem::last_write_time(file, error);
    if (error)
        return false;
    stamp = absolute.string() + '\t' + std::to_string(size) + '\t'
        + std::to_string(time.time_since_epoch().count());
    return true;
}

void PutNumber(std::string& out, std::uint64_t value) { out.append(reinterpret_cast<const char*>(&value), 8); }

std::uint64_t NumberAt(std::string_view bytes, std::size_t offset)
{
    std::uint64_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 8);
    return value;
}

} // namespace

PBackgroundCache::PBackgroundCache(std::filesystem::path folder, std::uint64_t maxBases)
    : itsFolder(std::move(folder)), itsMaxBases(maxBases)
{
}

std::filesystem::path PBackgroundCache::DefaultFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && *cache == '/')
        return std::filesystem::path(cache) / "vantiro";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".cache" / "vantiro";
}

std::filesystem::path PBackgroundCache::CacheFileFor(const std::vector<std::filesystem::path>& files) const
{
    ContentHash names;
    for (const std::filesystem::path& file : files) {
        std::error_code error;
        std::string absolute = std::filesystem::absolute(file, error).string();
        names.Add(absolute.data(), absolute.size());
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(names.Value()));
    return itsFolder / ("background-" + std::string(hex) + ".index");
}

PBackgroundCache::Outcome PBackgroundCache::Obtain(const std::vector<std::filesystem::path>& files,
                                                   PProgressSink& progress, PBackgroundIndex& index)
{
    itsMessage.clear();
    std::string key;
    if (!KeyFiles(files, key))
        return Outcome::kRefused;
    std::filesystem::path cacheFile = CacheFileFor(files);
    if (Load(cacheFile, key, index))
        return Outcome::kReused;
    PBackgroundReader reader(itsMaxBases);
    PBackgroundReader::Outcome read = reader.Read(files, progress);
    if (read != PBackgroundReader::Outcome::kRead) {
        itsMessage = reader.Message();
        return read == PBackgroundReader::Outcome::kCancelled ? Outcome::kCancelled : Outcome::kRefused;
    }
    std::string keyAfter;
    if (!KeyFiles(files, keyAfter) || keyAfter != key) {
        itsMessage = "A background file changed or vanished while it was indexed: choose it again.";
        return Outcome::kRefused;
    }
    index = std::move(reader.Index());
    // Read from then on through the file's mapping, which frees the heap the bases were built on.
    if (Store(cacheFile, key, index))
        Load(cacheFile, key, index);
    return Outcome::kBuilt;
}

bool PBackgroundCache::KeyFiles(const std::vector<std::filesystem::path>& files, std::string& key)
{
    key.clear();
    for (const std::filesystem::path& file : files) {
        std::string stamp;
        std::uint64_t hash = 0;
        if (!StampOf(file, stamp) || !HashFile(file, hash)) {
            itsMessage = "The background file " + file.string() + " cannot be read.";
            return false;
        }
        key += stamp + '\t' + std::to_string(hash) + '\n';
    }
    return true;
}

bool PBackgroundCache::Load(const std::filesystem::path& cacheFile, const std::string& key,
                            PBackgroundIndex& index) const
{
    auto mapping = std::make_shared<const ReadOnlyFileMap>(cacheFile.string());
    std::string_view bytes = mapping->Bytes();
    std::size_t header = sizeof kMagic + 16;
    if (bytes.size() < header + 16 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0
        || NumberAt(bytes, 8) != kVersion)
        return false;
    // Read once here; later changes to the file come by a new file renamed over it, which
    // leaves the mapped one as it was.
    ContentHash checksum;
    checksum.Add(bytes.data(), bytes.size() - 8);
    if (checksum.Value() != NumberAt(bytes, bytes.size() - 8))
        return false;
    std::uint64_t keyLength = NumberAt(bytes, 16);
    if (keyLength > bytes.size() - header - 16 || bytes.substr(header, keyLength) != key)
        return false;
    std::uint64_t payloadLength = NumberAt(bytes, header + keyLength);
    std::size_t payloadStart = header + keyLength + 8;
    if (payloadLength != bytes.size() - payloadStart - 8)
        return false;
    PBackgroundIndex restored;
    if (!restored.Adopt(std::move(mapping), payloadStart, payloadLength) || restored.BaseCount() > itsMaxBases)
        return false;
    index = std::move(restored);
    return true;
}

bool PBackgroundCache::Store(const std::filesystem::path& cacheFile, const std::string& key,
                             const PBackgroundIndex& index)
{
    std::error_code error;
    std::filesystem::create_directories(itsFolder, error);
    std::string bytes(kMagic, sizeof kMagic);
    PutNumber(bytes, kVersion);
    PutNumber(bytes, key.size());
    bytes += key;
    std::string payload = index.Serialize();
    PutNumber(bytes, payload.size());
    bytes += payload;
    ContentHash checksum;
    checksum.Add(bytes.data(), bytes.size());
    PutNumber(bytes, checksum.Value());
    SafeFileWriter writer(cacheFile);
    writer.write(bytes);
    if (writer.commit())
        return true;
    itsMessage = "The background index could not be kept for next time: " + writer.error();
    return false;
}
