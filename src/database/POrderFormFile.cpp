#include "database/POrderFormFile.h"

#include "platform/collect/BoundedFileRead.h"
#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFile.h"
#include "platform/collect/TextLength.h"

#include <filesystem>
#include <utility>

namespace {

// Title, address, phone, fax, e-mail, P.O. number and instructions, as the form limits them.
constexpr std::size_t kLimits[POrderFormFile::kFieldCount] = {35, 100, 20, 20, 40, 100, 20, 20, 40, 20, 206};
// The whole file can never be larger than eleven length words and the texts at their limits.
constexpr std::size_t kLargestFile = 4 * POrderFormFile::kFieldCount + TextLength::MostBytes(621);

} // namespace

std::size_t POrderFormFile::LimitOf(Field field)
{
    return kLimits[field];
}

std::string POrderFormFile::RefusalFor(const std::string& path)
{
    return std::filesystem::path(path).filename().string() + " is not a Synthesis Form file or is corrupt.";
}

bool POrderFormFile::Write(const std::string& path, const Texts& texts, std::string& error)
{
    RWFile file(path.c_str(), "wb");
    for (const std::string& text : texts)
        file.WriteString(text);
    if (!file.Flush()) {
        error = file.ErrorText();
        file.Abandon(error);
        return false;
    }
    return true;
}

POrderFormFile::Loaded POrderFormFile::Read(const std::string& path)
{
    BoundedFileRead::Result content = BoundedFileRead::Of(path, kLargestFile);
    if (content.outcome != BoundedFileRead::Outcome::Read) {
        Loaded loaded;
        loaded.error = RefusalFor(path);
        return loaded;
    }
    return Parse(std::move(content.bytes), path);
}

POrderFormFile::Loaded POrderFormFile::Parse(std::string bytes, const std::string& path)
{
    Loaded loaded;
    loaded.error = RefusalFor(path);
    RWFile file = RWFile::fromMemory(std::move(bytes), path);
    Texts texts;
    try {
        for (std::size_t field = 0; field < kFieldCount; ++field) {
            texts[field] = file.ReadString();
            if (TextLength::Of(texts[field]) > kLimits[field])
                return loaded;
        }
    } catch (const RWExternalErr&) {
        return loaded;
    }
    if (!file.Eof())
        return loaded;
    loaded.texts = std::move(texts);
    loaded.error.clear();
    return loaded;
}
