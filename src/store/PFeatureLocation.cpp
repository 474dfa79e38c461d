/*
 * Parses a feature location into a tree of nodes, changes that tree as the record is edited, cut
 * or reverse-complemented, and writes it back as text or reads its letters. Parser is a recursive
 * descent over the text; each later operation is a static function that walks the same tree from
 * the root. Text counts bases from 1, while a span in the tree is the half-open range [first,
 * end), so "10..20" is held as 9 and 20. Parts in another entry pass through the edits unchanged
 * and give no letters.
 */
#include "store/PFeatureLocation.h"

#include "store/PSequenceAlphabet.h"

#include <algorithm>
#include <cctype>
#include <charconv>

// Reads the location grammar of the feature tables, blanks and line breaks ignored.
class PFeatureLocation::Parser {
public:
    explicit Parser(std::string_view text)
    {
        for (const char c : text)
            if (!std::isspace(static_cast<unsigned char>(c)))
                itsText += c;
    }

    std::optional<Node> Whole()
    {
        std::optional<Node> node = Location(0);
        // Text left over after a complete location makes the whole invalid; otherwise "10..20x"
        // would pass as "10..20".
        if (!node || itsAt != itsText.size())
            return std::nullopt;
        return node;
    }

private:
    // Bounds the recursion here and, since the other functions walk the parsed tree, theirs as
    // well. Sixteen nested operators around a span are read, seventeen are refused.
    static constexpr int kDepthLimit = 16;

    // Moves on only when the word matches, so callers can try one alternative after another from
    // the same place.
    bool Take(std::string_view word)
    {
        if (std::string_view(itsText).substr(itsAt, word.size()) != word)
            return false;
        itsAt += word.size();
        return true;
    }

    std::optional<Node> Location(int depth)
    {
        if (depth > kDepthLimit)
            return std::nullopt;
        if (Take("complement(")) {
            std::optional<Node> inner = Location(depth + 1);
            if (!inner || !Take(")"))
                return std::nullopt;
            Node node;
            node.kind = Node::Kind::Complement;
            node.parts.push_back(std::move(*inner));
            return node;
        }
        if (Take("join("))
            return List(Node::Kind::Join, depth);
        if (Take("order("))
            return List(Node::Kind::Order, depth);
        return Span();
    }

    std::optional<Node> List(Node::Kind kind, int depth)
    {
        Node node;
        node.kind = kind;
        do {
            std::optional<Node> part = Location(depth + 1);
            if (!part)
                return std::nullopt;
            node.parts.push_back(std::move(*part));
        } while (Take(","));
        if (!Take(")"))
            return std::nullopt;
        return node;
    }

    // Bases count from 1, so 0 is refused, as is a number too large for size_t. This is what lets
    // LocalSpan subtract 1 without wrapping.
    std::optional<std::size_t> Number()
    {
        std::size_t value = 0;
        const char* begin = itsText.data() + itsAt;
        const auto [end, error] = std::from_chars(begin, itsText.data() + itsText.size(), value);
        if (error != std::errc() || value == 0)
            return std::nullopt;
        itsAt += static_cast<std::size_t>(end - begin);
        return value;
    }

    // "J00194.1:" before a span or site in another entry: an accession and its version.
    std::string Entry()
    {
        // Looks ahead without moving: itsAt changes only once the colon is found. A word without
        // one yields an empty entry, and LocalSpan then fails on its first letter.
        const std::size_t start = itsAt;
        std::size_t at = start;
        const auto isWordCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        if (at == itsText.size() || !std::isalpha(static_cast<unsigned char>(itsText[at])))
            return std::string();
        while (at < itsText.size() && (isWordCharacter(itsText[at]) || itsText[at] == '.'))
            ++at;
        if (at == itsText.size() || itsText[at] != ':')
            return std::string();
        itsAt = at + 1;
        return itsText.substr(start, at - start);
    }

    std::optional<Node> Span()
    {
        std::string entry = Entry();
        std::optional<Node> node = LocalSpan();
        if (node)
            node->entry = std::move(entry);
        return node;
    }

    std::optional<Node> LocalSpan()
    {
        Node node;
        const bool lowOpen = Take("<");
        const bool highOpen = !lowOpen && Take(">");
        const std::optional<std::size_t> first = Number();
        if (!first)
            return std::nullopt;
        if (Take("^")) {
            // A site between two neighbouring bases (or, in a circular record, the last and the first).
            if (lowOpen || highOpen || !Number())
                return std::nullopt;
            // "10^11" keeps 10 as it is, because the boundary after ten letters is also the
            // 0-based position of the eleventh. The second number is read but not stored.
            node.kind = Node::Kind::Between;
            node.first = *first;
            return node;
        }
        // A single base "5" becomes first 4 and end 5, the same form as a range of one letter.
        node.first = *first - 1;
        if (!Take("..")) {
            node.single = true;
            node.end = *first;
            node.openStart = lowOpen;
            node.openEnd = highOpen;
            return node;
        }
        // Either sign marks an end as open; Write puts "<" at the start and ">" at the end of a
        // range.
        node.openStart = lowOpen || highOpen;
        node.openEnd = Take(">") || Take("<");
        const std::optional<std::size_t> last = Number();
        // With this check a parsed span holds at least one letter, which the boundary arithmetic
        // in FollowNode relies on.
        if (!last || *last < *first)
            return std::nullopt;
        node.end = *last;
        return node;
    }

    std::string itsText;
    std::size_t itsAt = 0;
};

std::optional<PFeatureLocation> PFeatureLocation::Parse(std::string_view text)
{
    std::optional<Node> node = Parser(text).Whole();
    if (!node)
        return std::nullopt;
    return PFeatureLocation(std::move(*node));
}

std::string PFeatureLocation::ToText() const
{
    std::string text;
    Write(root, text);
    return text;
}

// The inverse of the parser's numbering: first gets its 1 back, while end already equals the last
// base counted from 1.
void PFeatureLocation::Write(const Node& node, std::string& text)
{
    if (!node.entry.empty())
        text += node.entry + ':';
    switch (node.kind) {
    case Node::Kind::Span:
        if (node.single && node.end == node.first + 1) {
            text += (node.openStart ? "<" : node.openEnd ? ">" : "") + std::to_string(node.end);
            return;
        }
        text += (node.openStart ? "<" : "") + std::to_string(node.first + 1) + ".." + (node.openEnd ? ">" : "") +
                std::to_string(node.end);
        return;
    case Node::Kind::Between:
        text += std::to_string(node.first) + "^" + std::to_string(node.first + 1);
        return;
    case Node::Kind::Complement:
    case Node::Kind::Join:
    case Node::Kind::Order:
        text += node.kind == Node::Kind::Complement ? "complement(" : node.kind == Node::Kind::Join ? "join(" : "order(";
        for (std::size_t i = 0; i < node.parts.size(); ++i) {
            if (i > 0)
                text += ',';
            Write(node.parts[i], text);
        }
        text += ')';
        return;
    }
}

bool PFeatureLocation::Follow(const PLetterEdit& edit)
{
    return FollowNode(root, edit);
}

// A boundary before the edit stays, one after it moves by the change in length, and one
// inside what was removed falls at the edit's start (a span's end: after the inserted letters).
bool PFeatureLocation::FollowNode(Node& node, const PLetterEdit& edit)
{
    const std::size_t removedEnd = edit.start + edit.removed;
    // Called only for boundaries at or past removedEnd, so the subtraction cannot wrap below zero.
    // Subtracting first matters for that reason only in reading: with 3 letters removed and 1
    // inserted, boundary 10 becomes 8.
    const auto moved = [&](std::size_t boundary) { return boundary - edit.removed + edit.inserted; };
    if (!node.entry.empty())
        return true;
    switch (node.kind) {
    case Node::Kind::Span: {
        if (edit.IsSubstitution())
            return true;
        // A span whose letters were all removed is gone even if others were inserted in their
        // place. A pure insertion removes nothing and does not come here.
        if (edit.removed > 0 && edit.start <= node.first && node.end <= removedEnd)
            return false;
        // Letters inserted exactly at either end stay outside the span; those inserted within
        // lengthen it. For 10..20 (9, 20), replacing the letters [7, 12) by two others gives first
        // 7 and end 20 - 5 + 2 = 17, written 8..17, so the replacement letters count as part of
        // the span.
        node.first = node.first < edit.start ? node.first : node.first >= removedEnd ? moved(node.first) : edit.start;
        node.end = node.end <= edit.start ? node.end
                   : node.end >= removedEnd ? moved(node.end)
                                            : edit.start + edit.inserted;
        return true;
    }
    case Node::Kind::Between:
        // Letters inserted at the site itself go after it, and a removal that starts there leaves
        // it in place. Only a site strictly inside the removed letters is lost.
        if (edit.IsSubstitution() || node.first <= edit.start)
            return true;
        if (node.first < removedEnd)
            return false;
        node.first = moved(node.first);
        return true;
    case Node::Kind::Complement:
    case Node::Kind::Join:
    case Node::Kind::Order: {
        // Loss travels upwards: a part that returns false is erased here, and a node left without
        // parts returns false to its own parent, up to the root.
        std::erase_if(node.parts, [&](Node& part) { return !FollowNode(part, edit); });
        return KeepsParts(node);
    }
    }
    return false;
}

bool PFeatureLocation::KeepsParts(Node& node)
{
    // A join left with one part is that part.
    if (node.parts.size() == 1 && node.kind != Node::Kind::Complement) {
        // The part lives inside node.parts, so it is moved out first; assigning it straight to
        // node would overwrite the vector that holds it.
        Node only = std::move(node.parts.front());
        node = std::move(only);
    }
    // Spans and sites have no parts by nature, and node may have just become one above, so an
    // empty list means loss only for the operators.
    return !node.parts.empty() || node.kind == Node::Kind::Span || node.kind == Node::Kind::Between;
}

bool PFeatureLocation::CutAt(std::size_t length)
{
    return CutNode(root, length);
}

bool PFeatureLocation::CutNode(Node& node, std::size_t length)
{
    // A part in another entry survives any cut, so a join that holds one is kept even when its
    // local parts all go.
    if (!node.entry.empty())
        return true;
    switch (node.kind) {
    case Node::Kind::Span:
        if (node.first >= length)
            return false;
        // With length 15, 10..20 becomes 10..>15, while a span starting at base 16 has first 15
        // and was dropped above.
        if (node.end > length) {
            node.end = length;
            node.openEnd = true;
        }
        return true;
    case Node::Kind::Between:
        // The site after base n lies between n and n + 1; both must be left.
        return node.first < length;
    case Node::Kind::Complement:
    case Node::Kind::Join:
    case Node::Kind::Order:
        std::erase_if(node.parts, [&](Node& part) { return !CutNode(part, length); });
        return KeepsParts(node);
    }
    return false;
}

// The feature reads the same bases on the other strand: each part's place is mirrored and
// the parts come in the reverse order, and the whole is complemented (twice is none).
void PFeatureLocation::ReverseComplement(std::size_t length)
{
    // In a record of 100 letters, join(10..20,30..40) is mirrored to join(61..71,81..91) and then
    // wrapped in complement(...). A location that was already a complement loses that operator
    // instead, so two calls with the same length restore the places.
    Mirror(root, length);
    if (root.kind == Node::Kind::Complement) {
        Node inner = std::move(root.parts.front());
        root = std::move(inner);
        return;
    }
    Node complement;
    complement.kind = Node::Kind::Complement;
    complement.parts.push_back(std::move(root));
    root = std::move(complement);
}

void PFeatureLocation::Mirror(Node& node, std::size_t length)
{
    // Another entry's part keeps its place there; the complement around the whole reads it
    // on its other strand.
    if (!node.entry.empty())
        return;
    switch (node.kind) {
    case Node::Kind::Span: {
        // Computed before end is overwritten, since it needs the old value. The clamps keep a
        // boundary past the record from wrapping around.
        const std::size_t first = length - std::min(node.end, length);
        node.end = length - std::min(node.first, length);
        node.first = first;
        // The ends trade places, so their open marks do too: "<10..20" in 100 letters becomes
        // "81..>91".
        std::swap(node.openStart, node.openEnd);
        return;
    }
    case Node::Kind::Between:
        node.first = length - std::min(node.first, length);
        return;
    case Node::Kind::Complement:
    case Node::Kind::Join:
    case Node::Kind::Order:
        std::reverse(node.parts.begin(), node.parts.end());
        for (Node& part : node.parts)
            Mirror(part, length);
        return;
    }
}

std::string PFeatureLocation::Extract(std::string_view letters) const
{
    return ExtractNode(root, letters);
}

std::string PFeatureLocation::ExtractNode(const Node& node, std::string_view letters)
{
    if (!node.entry.empty())
        return std::string();
    switch (node.kind) {
    case Node::Kind::Span:
        // The start is clamped because substr throws when it lies past the end; a span that runs
        // over the end gives just the letters there are.
        return std::string(letters.substr(std::min(node.first, letters.size()), node.end - node.first));
    case Node::Kind::Between:
        return std::string();
    case Node::Kind::Complement: {
        // Parse gives a complement exactly one part, and KeepsParts refuses one that lost it, so
        // front() has something to return.
        std::string inner = PSequenceAlphabet::Complement(ExtractNode(node.parts.front(), letters), false);
        std::reverse(inner.begin(), inner.end());
        return inner;
    }
    case Node::Kind::Join:
    case Node::Kind::Order: {
        std::string joined;
        for (const Node& part : node.parts)
            joined += ExtractNode(part, letters);
        return joined;
    }
    }
    return std::string();
}
