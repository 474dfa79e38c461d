#include "database/PPrimerEntryCheck.h"

#include "common/PSeqNumbering.h"

#include <cctype>
#include <cstring>

PPrimerEntryCheck::Outcome PPrimerEntryCheck::Check(long firstBaseNumber, long sequenceLength, long seqNo,
                                                    const std::string& letters, std::int16_t strand)
{
    Outcome outcome;
    if (firstBaseNumber < 0 && seqNo == 0) {
        outcome.refusal = "Sequence number 0 is not valid. Base numbering goes from -1 to 1.";
        return outcome;
    }
    outcome.refusal = LettersRefusal(letters);
    if (!outcome.refusal.empty())
        return outcome;
    const long index = PSeqNumbering::PositionOf(firstBaseNumber, seqNo);
    const auto length = static_cast<long>(letters.size());
    const bool fits = strand ? index >= 0 && index + length <= sequenceLength
                             : index - length + 1 >= 0 && index < sequenceLength;
    if (!fits) {
        outcome.refusal = "The primer exceeds sequence. Reduce the seq no. or primer length.";
        outcome.isNote = true;
        return outcome;
    }
    outcome.position = static_cast<int>(strand ? index : index - length + 1);
    return outcome;
}

std::string PPrimerEntryCheck::LettersRefusal(const std::string& letters)
{
    if (letters.empty())
        return "Please enter the primer sequence.";
    if (letters.size() < kMinimumLength)
        return "Please enter at least " + std::to_string(kMinimumLength) + " bases for the primer sequence.";
    return std::string();
}

long PPrimerEntryCheck::SeqNoOf(long firstBaseNumber, int position, std::size_t length, std::int16_t strand)
{
    const long fivePrime = strand ? position : position + static_cast<long>(length) - 1;
    return PSeqNumbering::NumberOf(firstBaseNumber, fivePrime);
}

std::string PPrimerEntryCheck::PastableLetters(const std::string& clipboard)
{
    std::string kept;
    for (char letter : clipboard) {
        const auto upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        if (upper != '\0' && std::strchr(kLetters, upper) != nullptr)
            kept += upper;
    }
    return kept;
}

std::string PPrimerEntryCheck::PastableText(const std::string& clipboard)
{
    std::string kept;
    for (char letter : clipboard)
        if (letter >= '!' && letter <= '~')
            kept += letter;
    return kept;
}
