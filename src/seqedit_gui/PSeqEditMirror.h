#pragma once
// Applies one edit of the sequence view to every string of the sequence document that runs
// letter by letter beside the shown one, so that both strands and the translated DNA stay in
// step: the sense strand of what is shown, the anti-sense text and, for translated DNA, the
// complementary strand and the translated RNA.
#include <cstddef>
#include <string>
#include <string_view>

class PSequenceDoc;

class PSeqEditMirror {
public:
    struct Context {
        bool antisenseShown = false;
        bool translatedDna = false;
    };

    // Replaces start..end (start <= end; equal inserts) by the typed or pasted text.
    static void Apply(PSequenceDoc& doc, const Context& context, std::size_t start, std::size_t end,
                      std::string_view typed);
};
