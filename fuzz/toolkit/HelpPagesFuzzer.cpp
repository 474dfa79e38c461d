// Feeds arbitrary page names and topics to the help's choice of page: whatever it opens is an
// ".html" page directly inside the help folder.
#include "platform/toolkit/XvtHelpPages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

void CheckInFolder(const std::string& path)
{
    const std::filesystem::path page(path);
    if (page.parent_path() != "/home/user/help" || page.extension() != ".html" || page.filename() == ".html")
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const XvtHelpPages pages("/home/user/help");
    const std::string name(reinterpret_cast<const char*>(data), size);
    if (const auto path = pages.PagePath(name))
        CheckInFolder(*path);
    long topic = 0;
    std::memcpy(&topic, data, std::min(size, sizeof topic));
    CheckInFolder(pages.TopicPath(topic));
    return 0;
}
