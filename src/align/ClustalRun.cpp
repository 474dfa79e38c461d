#include "align/ClustalRun.h"

#include "align/ClustalRunCode.h"
#include "align/PAlignRunObserver.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* separators = " \t\n";

// The words of a text, at most `wanted` of them.
std::vector<std::string_view> WordsOf(std::string_view text, std::size_t wanted)
{
    std::vector<std::string_view> words;
    std::size_t start = text.find_first_not_of(separators);
    while (start != std::string_view::npos && words.size() < wanted) {
        const std::size_t end = text.find_first_of(separators, start);
        words.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        start = end == std::string_view::npos ? end : text.find_first_not_of(separators, end);
    }
    return words;
}

std::string_view WithoutPlus(std::string_view word)
{
    return !word.empty() && word.front() == '+' ? word.substr(1) : word;
}

// The number at the front of a word, as atoi reads it, in the "C" locale; 0 when there is
// none, the nearest int when it is too large.
std::int32_t WholeNumber(std::string_view word)
{
    word = WithoutPlus(word);
    long long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error == std::errc::result_out_of_range)
        return !word.empty() && word.front() == '-' ? std::numeric_limits<std::int32_t>::min()
                                                    : std::numeric_limits<std::int32_t>::max();
    if (error != std::errc())
        return 0;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The decimal at the front of a word, as atof reads it, in the "C" locale; 0 when there is none.
double Decimal(std::string_view word)
{
    word = WithoutPlus(word);
    double value = 0.0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() ? value : 0.0;
}

// Cut toward zero; values an int cannot hold stop at its ends, and NaN gives 0.
std::int32_t CutToWhole(double value)
{
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(value);
    if (whole >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (whole <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(whole);
}

bool Same(std::string_view word, std::string_view form)
{
    return word.compare(form) == 0;
}

std::int32_t BannerCode(const std::string& text)
{
    if (text == ClustalRun::startBanner)
        return kClustalStart;
    if (text == ClustalRun::pairwiseBanner)
        return kClustalPairwiseStage;
    if (text == ClustalRun::multipleBanner)
        return kClustalMultipleStage;
    if (text == ClustalRun::endBanner)
        return kClustalEnd;
    return 0;
}

} // namespace

ClustalRun::ClustalRun(PAlignRunObserver* window) : window_(window) {}

std::int16_t ClustalRun::ParseOutput(RWCString text)
{
    const std::string& whole = text.str();
    const std::size_t front = whole.find_first_not_of(' ');
    if (front == std::string::npos)
        return 1;
    const std::string message = whole.substr(front);
    const std::vector<std::string_view> words = WordsOf(message, 1);
    const std::string_view tag = words.empty() ? std::string_view() : words[0];
    const RWCString rest{message};
    if (Same(tag, sequenceNameTag))
        return ParseSequenceName(rest);
    if (Same(tag, pairwiseTag))
        return ParsePairwiseInfo(rest) ? IsOutputReady(kClustalPairwiseScore) : 1;
    if (Same(tag, groupTag))
        return ParseGroupInfo(RWCString(message.substr(std::strlen(groupTag)))) ? IsOutputReady(kClustalGroup) : 1;
    if (Same(tag, totalScoreTag))
        return ParseTotalScore(rest);
    if (Same(tag, errorTag)) {
        errorText_ = RWCString(message.substr(std::strlen(errorTag)));
        return IsOutputReady(kClustalError);
    }
    const std::int32_t banner = BannerCode(message);
    return banner != 0 ? IsOutputReady(banner) : 1;
}

std::int16_t ClustalRun::ParseSequenceName(const RWCString& text)
{
    const std::vector<std::string_view> words = WordsOf(text.str(), 3);
    if (words.size() < 3)
        return 0;
    sequenceName_.SetName(RWCString(std::string(words[1])));
    sequenceName_.SetNumber(WholeNumber(words[2]));
    return IsOutputReady(kClustalSequenceName);
}

std::int16_t ClustalRun::ParseTotalScore(const RWCString& text)
{
    const std::vector<std::string_view> words = WordsOf(text.str(), 2);
    if (words.size() < 2)
        return 0;
    totalScore_ = CutToWhole(Decimal(words[1]));
    return IsOutputReady(kClustalTotalScore);
}

std::int16_t ClustalRun::ParsePairwiseInfo(RWCString text)
{
    const std::vector<std::string_view> words = WordsOf(text.str(), 4);
    if (words.size() < 2)
        return 0;
    pairwiseScore_.SetFirst(WholeNumber(words[1]));
    if (words.size() < 3)
        return 0;
    pairwiseScore_.SetSecond(WholeNumber(words[2]));
    if (words.size() < 4)
        return 0;
    pairwiseScore_.SetScore(static_cast<float>(Decimal(words[3])));
    return 1;
}

std::int16_t ClustalRun::ParseGroupInfo(RWCString text)
{
    if (text.str().find("Delayed") != std::string::npos)
        return 0;
    const std::vector<std::string_view> words = WordsOf(text.str(), 5);
    if (words.size() < 2)
        return 0;
    if (Same(words[1], "Sequences"))
        return 1;
    if (words.size() < 4)
        return 0;
    float score = 0.0f;
    if (!Same(words[3], "Score")) {
        if (words.size() < 5)
            return 0;
        score = static_cast<float>(Decimal(words[4]));
    }
    groupScore_.SetFirst(WholeNumber(words[0]));
    groupScore_.SetSecond(WholeNumber(words[2]));
    groupScore_.SetScore(score);
    return 1;
}

std::int16_t ClustalRun::IsOutputReady(std::int32_t code)
{
    if (window_ == nullptr || window_->IsAborted())
        return 0;
    return window_->PollRun(code);
}
