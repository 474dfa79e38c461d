#pragma once
// The primer entry dialog's checks of a typed primer against the current sequence: the Seq No
// (the user's number of the primer's 5' base), the letters and the room the sequence leaves.

#include <cstddef>
#include <cstdint>
#include <string>

class PPrimerEntryCheck {
public:
    static constexpr std::size_t kMinimumLength = 10;
    static constexpr std::size_t kMaximumLength = 70;
    static constexpr std::size_t kMaximumNameLength = 10;
    static constexpr const char* kNameTooLong = "A primer name can have at most %i characters.";
    static constexpr const char* kLetters = "ACGTBDHIKMNRSVYW";

    struct Outcome {
        // Empty when the primer fits; else the warning or note to show.
        std::string refusal;
        bool isNote = false;
        // The 0-based index of the primer's leftmost base.
        int position = 0;
    };

    // firstBaseNumber is never 0; sequenceLength is the number of bases primers are designed on.
    static Outcome Check(long firstBaseNumber, long sequenceLength, long seqNo, const std::string& letters,
                         std::int16_t strand);
    // The warning about letters that are missing or too few; empty when there are enough.
    static std::string LettersRefusal(const std::string& letters);
    // The Seq No shown for a stored primer: the user's number of its 5' base.
    static long SeqNoOf(long firstBaseNumber, int position, std::size_t length, std::int16_t strand);
    // What a paste into the sequence field keeps: the letters above, upper-cased.
    static std::string PastableLetters(const std::string& clipboard);
    // What a paste into the name or Seq No field keeps: the characters '!' to '~'.
    static std::string PastableText(const std::string& clipboard);
};
