#pragma once
// The key rules of the Edit Primer window's two lines: which keys a line takes, how a plain
// line applies a key, and the reading-frame offset of a primer. Keys are the character typed,
// or for keys without one the key codes below.
#include <cstdint>
#include <string>
#include <string_view>

class PEditPrimerKeys {
public:
    static constexpr int kMinPrimerLength = 10;
    static constexpr int kMaxPrimerLength = 70;
    static constexpr std::string_view kDnaLetters = "ACGTBDHIKMNRSVYW";
    static constexpr std::string_view kProteinLetters = "ACDEFGHIKLMNPQRSTVWY-";
    enum Key {
        kCtrlA = 1,
        kCtrlC = 3,
        kBackspace = 8,
        kEnter = 13,
        kCtrlV = 22,
        kCtrlX = 24,
        kDelete = 127,
        kUp = 301,
        kDown = 302,
        kRight = 303,
        kLeft = 304,
        kHome = 307,
        kEnd = 308,
    };
    enum class Verdict { Accept, Refuse, TooLong };

    // position: the primer's 0-based template index; length: the line's characters, selected
    // of them selected; templateLength: the template's bases.
    static Verdict CheckDnaKey(int key, std::int32_t position, std::int32_t length, std::int32_t selected,
                               std::int32_t templateLength);
    // As CheckDnaKey for the protein line, whose letters each add a codon; proteinLength: the
    // protein line's characters.
    static Verdict CheckProteinKey(int key, std::int32_t position, std::int32_t length, std::int32_t proteinLength,
                                   std::int32_t templateLength);

    // A plain one-line field's handling of an accepted key: a letter replaces the selection
    // [start, end) or goes in at the caret, Backspace and Delete remove the selection or one
    // character, Left, Right, Home and End move the caret and end the selection.
    struct Line {
        std::string text;
        int caret = 0;
    };
    static Line Apply(const std::string& text, int start, int end, int caret, int key);
    // Whether an accepted key leaves the line as it was (caret keys, and Backspace or Delete
    // with nothing to delete).
    static bool ChangesNothing(int key, int length, int start, int end, int caret);

    // The 1-based column of the primer at which the first whole codon of the reading frame
    // (1 to 3) starts.
    static int FrameOffset(int readingFrame, std::int32_t position);
    // Whether the count characters of text from position hold a gap.
    static bool HasGap(std::string_view text, std::int32_t position, std::int32_t count);
    // A letter in its upper-case form, as the alphabets hold them.
    static int Upper(int key);
};
