#include "aligner/ProtocolMessageFit.h"

#include "platform/collect/TextLength.h"

#include <algorithm>

namespace {

constexpr const char* kCut = "...";
constexpr std::size_t kCutLength = 3;

// "(/usr/local/bin/clustalw)" gives "(.../clustalw)"; a word with one slash has no folder.
std::string WordWithoutFolder(const std::string& word)
{
    const std::size_t first = word.find('/');
    const std::size_t last = word.rfind('/');
    if (first == std::string::npos || first == last)
        return word;
    return word.substr(0, first) + ".../" + word.substr(last + 1);
}

} // namespace

std::string ProtocolMessageFit::Fit(const std::string& tag, const std::string& text)
{
    if (Fits(tag, text))
        return tag + text;
    const std::string shorter = WithoutFolders(text);
    if (Fits(tag, shorter))
        return tag + shorter;
    return CutAfterWord(tag, shorter);
}

bool ProtocolMessageFit::Fits(const std::string& tag, const std::string& text)
{
    return tag.size() + text.size() < kMaxMessage;
}

std::string ProtocolMessageFit::WithoutFolders(const std::string& text)
{
    std::string shorter;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t blank = text.find(' ', at);
        const std::size_t end = blank == std::string::npos ? text.size() : blank;
        shorter += WordWithoutFolder(text.substr(at, end - at));
        if (blank != std::string::npos)
            shorter += ' ';
        at = end + 1;
    }
    return shorter;
}

// The text up to the last blank that leaves room for "..."; without such a blank, as many of
// the first word's characters as fit.
std::string ProtocolMessageFit::CutAfterWord(const std::string& tag, const std::string& text)
{
    const std::size_t room = kMaxMessage - 1 - kCutLength - std::min(tag.size(), kMaxMessage - 1 - kCutLength);
    std::size_t end = text.rfind(' ', room);
    if (end == std::string::npos || end == 0) {
        end = 0;
        while (end < text.size() && end + TextLength::CharacterBytes(text, end) <= room)
            end += TextLength::CharacterBytes(text, end);
    }
    while (end > 0 && text[end - 1] == ' ')
        --end;
    return tag + text.substr(0, end) + kCut;
}
