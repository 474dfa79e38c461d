#include "aligner/ClustalwTranslator.h"

#include <regex>

namespace {

const char* const pairwiseBanner = "Start of Pairwise alignments";
const char* const multipleBanner = "Start of Multiple Alignment";

std::string Trimmed(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

std::string CutToFit(std::string message)
{
    if (message.size() > ClustalwTranslator::maxMessage - 1)
        message.resize(ClustalwTranslator::maxMessage - 1);
    return message;
}

// "Sequence 2: name   47 bp": the name, cut so that the whole message fits.
std::string SequenceNameMessage(const std::string& number, const std::string& name)
{
    const std::string tag = "SequenceNameInfo ";
    const std::size_t room = ClustalwTranslator::maxMessage - 1 - tag.size() - 1 - number.size();
    return tag + name.substr(0, room) + " " + number;
}

} // namespace

std::string ClustalwTranslator::ErrorMessage(const std::string& text)
{
    return CutToFit("Alignment_Error " + text);
}

std::optional<std::string> ClustalwTranslator::Translate(const std::string& line)
{
    const std::string text = Trimmed(line);
    if (text.empty())
        return std::nullopt;
    std::optional<std::string> message = TranslateKnown(text);
    if (!message)
        lastUnknown = text;
    return message;
}

std::optional<std::string> ClustalwTranslator::TranslateKnown(const std::string& text)
{
    static const std::regex sequence(R"(Sequence (\d+): (\S+)\s+\d+ (bp|aa))");
    static const std::regex pairwise(R"(Sequences \((\d+):(\d+)\) Aligned\. Score:\s*([-+0-9.eE]+))");
    static const std::regex group(R"(Group (\d+): Sequences:\s*(\d+)\s+Score:\s*([-+0-9.eE]+))");
    static const std::regex delayed(R"(Group (\d+): Delayed)");
    static const std::regex total(R"(Alignment Score ([-+0-9.eE]+))");
    static const std::regex error(R"((?:FATAL ERROR|Fatal error|ERROR|Error)(?::\s*|\s+)(.*))");
    std::smatch match;
    if (text == pairwiseBanner || text == multipleBanner)
        return text;
    if (std::regex_match(text, match, sequence))
        return SequenceNameMessage(match[1], match[2]);
    if (std::regex_match(text, match, pairwise))
        return CutToFit("PairwiseInfo " + match[1].str() + " " + match[2].str() + " " + match[3].str());
    if (std::regex_match(text, match, group))
        return CutToFit("GroupInfo " + match[1].str() + " Sequences: " + match[2].str() + " Score: " + match[3].str());
    if (std::regex_match(text, match, delayed))
        return "GroupInfo " + match[1].str() + " Delayed";
    if (std::regex_match(text, match, total))
        return CutToFit("Total_Alignment_Score " + match[1].str());
    if (std::regex_match(text, match, error)) {
        toldError = true;
        return ErrorMessage(match[1].str());
    }
    return std::nullopt;
}
