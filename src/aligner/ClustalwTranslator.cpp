#include "aligner/ClustalwTranslator.h"

#include "aligner/ProtocolMessageFit.h"

#include <vector>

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

// "Sequence 2: name   47 bp": the name, cut so that the whole message fits with its line feed;
// none when the number alone leaves no room for a letter of the name.
std::optional<std::string> SequenceNameMessage(const std::string& number, const std::string& name)
{
    const std::string tag = "SequenceNameInfo ";
    const std::size_t fixed = tag.size() + 1 + number.size() + 1;
    if (fixed >= ClustalwTranslator::maxMessage)
        return std::nullopt;
    return tag + name.substr(0, ClustalwTranslator::maxMessage - fixed) + " " + number;
}

std::vector<std::string> WordsOf(const std::string& text)
{
    const char* const blanks = " \t\r\n\v\f";
    std::vector<std::string> words;
    for (std::size_t start = text.find_first_not_of(blanks); start != std::string::npos;) {
        const std::size_t end = text.find_first_of(blanks, start);
        words.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(blanks, end);
    }
    return words;
}

bool IsWhole(const std::string& word)
{
    return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

bool IsNumber(const std::string& word)
{
    return !word.empty() && word.find_first_not_of("0123456789.-+eE") == std::string::npos;
}

// "<number>:" gives the number.
std::optional<std::string> NumberBeforeColon(const std::string& word)
{
    if (word.size() < 2 || word.back() != ':' || !IsWhole(word.substr(0, word.size() - 1)))
        return std::nullopt;
    return word.substr(0, word.size() - 1);
}

// "Sequence 2: seqB   47 bp"
std::optional<std::string> SequenceName(const std::vector<std::string>& words)
{
    if (words.size() != 5 || words[0] != "Sequence" || !IsWhole(words[3]) || (words[4] != "bp" && words[4] != "aa"))
        return std::nullopt;
    const std::optional<std::string> number = NumberBeforeColon(words[1]);
    if (!number)
        return std::nullopt;
    return SequenceNameMessage(*number, words[2]);
}

// "Sequences (1:2) Aligned. Score:  97"
std::optional<std::string> PairwiseScore(const std::vector<std::string>& words)
{
    if (words.size() != 5 || words[0] != "Sequences" || words[2] != "Aligned." || words[3] != "Score:" ||
        !IsNumber(words[4]))
        return std::nullopt;
    const std::string& pair = words[1];
    const std::size_t colon = pair.find(':');
    if (pair.size() < 5 || pair.front() != '(' || pair.back() != ')' || colon == std::string::npos)
        return std::nullopt;
    const std::string first = pair.substr(1, colon - 1);
    const std::string second = pair.substr(colon + 1, pair.size() - colon - 2);
    if (!IsWhole(first) || !IsWhole(second))
        return std::nullopt;
    return "PairwiseInfo " + first + " " + second + " " + words[4];
}

// "Group 1: Sequences:   2      Score:837" or "Group 4: Delayed"
std::optional<std::string> GroupScore(const std::vector<std::string>& words)
{
    if (words.size() < 3 || words[0] != "Group")
        return std::nullopt;
    const std::optional<std::string> group = NumberBeforeColon(words[1]);
    if (!group)
        return std::nullopt;
    if (words.size() == 3 && words[2] == "Delayed")
        return "GroupInfo " + *group + " Delayed";
    if (words.size() < 5 || words[2] != "Sequences:" || !IsWhole(words[3]) || words[4].rfind("Score:", 0) != 0)
        return std::nullopt;
    // clustalw writes the score glued to its label.
    const bool glued = words[4].size() > 6;
    if (words.size() != (glued ? 5u : 6u))
        return std::nullopt;
    const std::string score = glued ? words[4].substr(6) : words[5];
    if (!IsNumber(score))
        return std::nullopt;
    return "GroupInfo " + *group + " Sequences: " + words[3] + " Score: " + score;
}

// "ERROR: text", "Error: text" and the like: the text.
std::optional<std::string> ErrorText(const std::string& text)
{
    for (const char* prefix : {"FATAL ERROR", "Fatal error", "ERROR", "Error"}) {
        const std::string start(prefix);
        if (text.rfind(start, 0) != 0 || text.size() == start.size() ||
            (text[start.size()] != ':' && text[start.size()] != ' '))
            continue;
        const std::size_t rest = text.find_first_not_of(": ", start.size());
        return rest == std::string::npos ? std::string() : text.substr(rest);
    }
    return std::nullopt;
}

} // namespace

std::string ClustalwTranslator::ErrorMessage(const std::string& text)
{
    return ProtocolMessageFit::Fit("Alignment_Error ", text);
}

std::optional<std::string> ClustalwTranslator::Translate(const std::string& line)
{
    const std::string text = Trimmed(line);
    if (text.empty())
        return std::nullopt;
    const std::optional<std::string> message = TranslateKnown(text);
    if (!message) {
        lastUnknown = text;
        return std::nullopt;
    }
    // Every message fits one read of the program, whatever numbers clustalw wrote.
    return CutToFit(*message);
}

std::optional<std::string> ClustalwTranslator::TranslateKnown(const std::string& text)
{
    if (text == pairwiseBanner || text == multipleBanner)
        return text;
    const std::vector<std::string> words = WordsOf(text);
    if (std::optional<std::string> message = SequenceName(words))
        return message;
    if (std::optional<std::string> message = PairwiseScore(words))
        return message;
    if (std::optional<std::string> message = GroupScore(words))
        return message;
    if (words.size() == 3 && words[0] == "Alignment" && words[1] == "Score" && IsNumber(words[2]))
        return "Total_Alignment_Score " + words[2];
    if (std::optional<std::string> error = ErrorText(text)) {
        toldError = true;
        return ErrorMessage(*error);
    }
    return std::nullopt;
}
