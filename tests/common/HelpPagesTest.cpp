// Every help topic that the program opens has its page in res/help, and the pages link only to
// pages that exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = VANTIRO_SOURCE_DIR;
const fs::path kHelp = kSource / "res" / "help";

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The topic numbers the program's code opens: its help-topic constants and literal topics.
std::set<long> TopicsUsedInCode()
{
    const std::regex topic(R"((?:HelpTopic\s*=\s*|ShowHelpTopic\(\s*|xvt_help_display_topic\([^,()]*,\s*)(\d+))");
    std::set<long> topics;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        const std::string text = ReadAll(entry.path());
        for (auto match = std::sregex_iterator(text.begin(), text.end(), topic); match != std::sregex_iterator(); ++match)
            topics.insert(std::stol((*match)[1]));
    }
    return topics;
}

TEST(HelpPagesTest, EveryTopicTheCodeOpensHasAPage)
{
    const std::set<long> topics = TopicsUsedInCode();
    // Paste, Preferences, Edit Codon Table and Degenerate Bases open these.
    for (long known : {9L, 11L, 14L, 39L})
        EXPECT_EQ(topics.count(known), 1u) << "topic " << known << " is not found in the code";
    for (long topic : topics)
        EXPECT_TRUE(fs::is_regular_file(kHelp / (std::to_string(topic) + ".html"))) << "no page for topic " << topic;
}

TEST(HelpPagesTest, TheHelpMenusPagesExist)
{
    for (const char* page : {"contents.html", "index.html", "using.html"})
        EXPECT_TRUE(fs::is_regular_file(kHelp / page)) << page;
}

TEST(HelpPagesTest, LinksLeadToPagesThatExistAndTheContentsReachEveryTopic)
{
    const std::regex link(R"(href="([^"#]+)\")");
    for (const auto& entry : fs::directory_iterator(kHelp)) {
        const std::string text = ReadAll(entry.path());
        EXPECT_NE(text.find("<title>"), std::string::npos) << entry.path();
        for (auto match = std::sregex_iterator(text.begin(), text.end(), link); match != std::sregex_iterator(); ++match)
            EXPECT_TRUE(fs::is_regular_file(kHelp / (*match)[1].str())) << entry.path() << " links to " << (*match)[1];
    }
    const std::string contents = ReadAll(kHelp / "contents.html");
    for (long topic : TopicsUsedInCode())
        EXPECT_NE(contents.find("href=\"" + std::to_string(topic) + ".html\""), std::string::npos) << topic;
}

// A page that no topic number opens, such as the batch search's, is found through the contents.
TEST(HelpPagesTest, TheContentsListEveryPage)
{
    const std::string contents = ReadAll(kHelp / "contents.html");
    for (const auto& entry : fs::directory_iterator(kHelp)) {
        const std::string page = entry.path().filename().string();
        if (page != "contents.html") {
            EXPECT_NE(contents.find("href=\"" + page + "\""), std::string::npos) << page;
        }
    }
}

} // namespace
