#pragma once

#include "store/PLetterEdit.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a feature of a GenBank or EMBL feature table lies: single bases, ranges with their
// partial ends ("<", ">"), sites between two bases, and their joins, orders and complements.
// The location follows edits of the letters and the reverse complement of the whole record.
class PFeatureLocation {
public:
    // Nothing for a location this program cannot follow (one-of bases, a malformed text). A
    // part in another entry ("J00194.1:100..202") is kept as it is: it lies in none of these
    // letters, so no edit moves it.
    static std::optional<PFeatureLocation> Parse(std::string_view text);
    std::string ToText() const;

    // Moves the location with the edit; false when none of its bases is left.
    bool Follow(const PLetterEdit& edit);
    // The feature's letters on its own strand, read from the record's (upper-case) letters;
    // a site between two bases has none.
    std::string Extract(std::string_view letters) const;
    // The same bases in the reverse complement of a record of `length` letters.
    void ReverseComplement(std::size_t length);
    // Cut at the end of a record cut to `length` letters: parts past it go, a part that runs
    // past it ends there, open (">"). False when none of its bases is left.
    bool CutAt(std::size_t length);

private:
    struct Node {
        enum class Kind { Span, Between, Complement, Join, Order };
        Kind kind = Kind::Span;
        // 0-based: a span holds the letters [first, end); a site lies at the boundary `first`.
        std::size_t first = 0;
        std::size_t end = 0;
        bool single = false;    // written as one base, not as a range
        bool openStart = false; // "<"
        bool openEnd = false;   // ">"
        std::string entry;      // another entry the span or site lies in ("J00194.1"); empty for these letters
        std::vector<Node> parts;
    };

    class Parser;

    explicit PFeatureLocation(Node node) : root(std::move(node)) {}
    static void Write(const Node& node, std::string& text);
    static bool FollowNode(Node& node, const PLetterEdit& edit);
    static bool CutNode(Node& node, std::size_t length);
    // A join, order or complement after some of its parts went: a join of one part is that part.
    static bool KeepsParts(Node& node);
    static void Mirror(Node& node, std::size_t length);
    static std::string ExtractNode(const Node& node, std::string_view letters);

    Node root;
};
