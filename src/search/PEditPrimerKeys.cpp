#include "search/PEditPrimerKeys.h"

#include <algorithm>

namespace {

bool IsEditKey(int key)
{
    return key == PEditPrimerKeys::kBackspace || key == PEditPrimerKeys::kDelete || key == PEditPrimerKeys::kLeft ||
           key == PEditPrimerKeys::kRight;
}

// Keys that only move the DNA line's caret go on whatever the line holds.
bool GoesOnInDnaLine(int key)
{
    return IsEditKey(key) || key == PEditPrimerKeys::kHome || key == PEditPrimerKeys::kEnd;
}

bool InAlphabet(int key, std::string_view letters)
{
    const int upper = PEditPrimerKeys::Upper(key);
    return upper > 0 && upper < 128 && letters.find(static_cast<char>(upper)) != std::string_view::npos;
}

} // namespace

int PEditPrimerKeys::Upper(int key)
{
    return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

PEditPrimerKeys::Verdict PEditPrimerKeys::CheckDnaKey(int key, std::int32_t position, std::int32_t length,
                                                      std::int32_t selected, std::int32_t templateLength)
{
    const std::int32_t remaining = length - selected;
    const bool goesOn = GoesOnInDnaLine(key);
    if (position + remaining + 1 > templateLength && !goesOn)
        return Verdict::Refuse;
    if (remaining >= kMaxPrimerLength && !goesOn)
        return Verdict::TooLong;
    if (remaining >= templateLength && !goesOn)
        return Verdict::Refuse;
    if (key == kUp || key == kDown)
        return Verdict::Refuse;
    return goesOn || InAlphabet(key, kDnaLetters) ? Verdict::Accept : Verdict::Refuse;
}

PEditPrimerKeys::Verdict PEditPrimerKeys::CheckProteinKey(int key, std::int32_t position, std::int32_t length,
                                                          std::int32_t proteinLength, std::int32_t templateLength)
{
    const bool caretOrEdit = IsEditKey(key) || key == kUp || key == kDown;
    if (position + length + 3 > templateLength && !caretOrEdit)
        return Verdict::Refuse;
    if (proteinLength >= templateLength - 2 && key != kBackspace && key != kDelete)
        return Verdict::Refuse;
    if (length + 3 > kMaxPrimerLength && !caretOrEdit)
        return Verdict::TooLong;
    if (key == kUp || key == kDown || key == kHome || key == kEnd)
        return Verdict::Refuse;
    return IsEditKey(key) || InAlphabet(key, kProteinLetters) ? Verdict::Accept : Verdict::Refuse;
}

PEditPrimerKeys::Line PEditPrimerKeys::Apply(const std::string& text, int start, int end, int caret, int key)
{
    const int length = static_cast<int>(text.size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    caret = std::clamp(caret, 0, length);
    Line line{text, caret};
    const bool selection = end > start;
    switch (key) {
    case kLeft:
        line.caret = selection ? start : std::max(caret - 1, 0);
        return line;
    case kRight:
        line.caret = selection ? end : std::min(caret + 1, length);
        return line;
    case kHome:
        line.caret = 0;
        return line;
    case kEnd:
        line.caret = length;
        return line;
    case kBackspace:
    case kDelete:
        if (selection) {
            line.text.erase(std::size_t(start), std::size_t(end - start));
            line.caret = start;
        } else if (key == kBackspace && caret > 0) {
            line.text.erase(std::size_t(caret - 1), 1);
            line.caret = caret - 1;
        } else if (key == kDelete && caret < length) {
            line.text.erase(std::size_t(caret), 1);
        }
        return line;
    default:
        if (selection) {
            line.text.erase(std::size_t(start), std::size_t(end - start));
            caret = start;
        }
        line.text.insert(std::size_t(caret), 1, static_cast<char>(key));
        line.caret = caret + 1;
        return line;
    }
}

bool PEditPrimerKeys::ChangesNothing(int key, int length, int start, int end, int caret)
{
    if (key == kLeft || key == kRight || key == kHome || key == kEnd)
        return true;
    if (end > start)
        return false;
    return (key == kBackspace && caret == 0) || (key == kDelete && caret >= length);
}

int PEditPrimerKeys::FrameOffset(int readingFrame, std::int32_t position)
{
    const int offset = readingFrame - static_cast<int>(position % 3);
    return offset < 1 ? offset + 3 : offset;
}

bool PEditPrimerKeys::HasGap(std::string_view text, std::int32_t position, std::int32_t count)
{
    if (position < 0 || std::size_t(position) >= text.size())
        return false;
    return text.substr(std::size_t(position), std::size_t(std::max(count, 0))).find('-') != std::string_view::npos;
}
