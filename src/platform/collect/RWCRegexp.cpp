/*
 * Matches text against a list of atoms, each a set of byte values with a repeat, without
 * backtracking. The constructors run compile, which fills atoms_ and the two anchors and leaves
 * bracketed sets to parseSet. A search walks the text byte by byte and keeps one start position
 * for each state: state n waits for atom n, and the state after the last atom means a match. The
 * public way in is index, which turns away an illegal pattern before searching.
 */
#include "platform/collect/RWCRegexp.h"

#include "platform/collect/RWCString.h"

namespace {

constexpr std::size_t noThread = RW_NPOS;

std::bitset<256> Single(char c)
{
    std::bitset<256> set;
    // Without the cast a byte above 127 could be negative and turn into a huge bit number, for
    // which set throws.
    set.set(static_cast<unsigned char>(c));
    return set;
}

} // namespace

RWCRegexp::RWCRegexp(const char* pattern)
{
    compile(pattern == nullptr ? std::string_view() : std::string_view(pattern));
}

RWCRegexp::RWCRegexp(const RWCString& pattern)
{
    compile(pattern.str());
}

void RWCRegexp::compile(std::string_view pattern)
{
    std::size_t i = 0;
    if (!pattern.empty() && pattern.front() == '^') {
        anchoredStart_ = true;
        i = 1;
    }
    std::size_t end = pattern.size();
    // A '$' right after a backslash is left for the loop as an ordinary character. The test end <
    // 2 keeps the pattern "$" from being read before its start.
    if (end > i && pattern.back() == '$' && (end < 2 || pattern[end - 2] != '\\')) {
        anchoredEnd_ = true;
        --end;
    }
    while (i < end && status_ == OK) {
        const char c = pattern[i];
        // A repeat sign with no atom before it, or after an atom that already repeats, falls
        // through to the last branch as an ordinary character: in "*a" the star stands for itself.
        const bool repeatsPrevious = !atoms_.empty() && atoms_.back().repeat == Repeat::once;
        if ((c == '*' || c == '?') && repeatsPrevious) {
            atoms_.back().repeat = c == '*' ? Repeat::any : Repeat::optional;
            ++i;
        } else if (c == '+' && repeatsPrevious) {
            // x+ is x followed by x*.
            atoms_.push_back({atoms_.back().accepts, Repeat::any});
            ++i;
        } else if (c == '[') {
            Atom atom;
            i = parseSet(pattern.substr(0, end), i, atom.accepts);
            atoms_.push_back(atom);
        } else if (c == '\\') {
            if (i + 1 >= end) {
                status_ = ILLEGAL;
            } else {
                atoms_.push_back({Single(pattern[i + 1]), Repeat::once});
            }
            i += 2;
        } else {
            atoms_.push_back({c == '.' ? std::bitset<256>().set() : Single(c), Repeat::once});
            ++i;
        }
    }
}

// Returns the position after the closing ']'.
std::size_t RWCRegexp::parseSet(std::string_view pattern, std::size_t open, std::bitset<256>& set)
{
    std::size_t i = open + 1;
    const bool negated = i < pattern.size() && pattern[i] == '^';
    if (negated) {
        ++i;
    }
    bool first = true;
    // A ']' that comes first is a member and does not close the set: "[]a]" accepts ']' and 'a'.
    while (i < pattern.size() && (pattern[i] != ']' || first)) {
        first = false;
        char low = pattern[i];
        if (low == '\\' && i + 1 < pattern.size()) {
            low = pattern[++i];
        }
        char high = low;
        // A '-' just before the closing ']' is a member and not a range: "[a-]" accepts 'a' and
        // '-'.
        if (i + 2 < pattern.size() && pattern[i + 1] == '-' && pattern[i + 2] != ']') {
            high = pattern[i + 2];
            i += 2;
        }
        // The counter is an int because an unsigned char could not pass 255, and a range ending
        // there would never finish.
        for (int c = static_cast<unsigned char>(low); c <= static_cast<unsigned char>(high); ++c) {
            set.set(static_cast<std::size_t>(c));
        }
        ++i;
    }
    if (i >= pattern.size()) {
        status_ = ILLEGAL;
        return pattern.size();
    }
    if (negated) {
        set.flip();
    }
    return i + 1;
}

void RWCRegexp::addThread(std::vector<std::size_t>& starts, std::size_t state,
                          std::size_t start) const
{
    while (true) {
        // An equal or earlier start has already been carried to the states beyond, so going on
        // would change nothing.
        if (starts[state] != noThread && starts[state] <= start) {
            return;
        }
        starts[state] = start;
        if (state == atoms_.size() || atoms_[state].repeat == Repeat::once) {
            return;
        }
        // An atom that may match nothing also lets the thread stand behind it: for "a?b*c",
        // entering state 0 enters states 1 and 2 as well.
        ++state;
    }
}

// Runs all match attempts side by side; each state keeps the earliest start reaching it,
// which is the only one that can still win.
RWCRegexp::Match RWCRegexp::search(std::string_view text, std::size_t from) const
{
    const std::size_t accept = atoms_.size();
    Match best;
    std::vector<std::size_t> current(accept + 1, noThread);
    std::vector<std::size_t> next(accept + 1, noThread);
    for (std::size_t position = from;; ++position) {
        // Once a match is known no later start can beat it, so no new attempt begins. With '^'
        // only position 0 may begin one, so a search from further on finds nothing.
        if (best.start == RW_NPOS && (!anchoredStart_ || position == 0)) {
            addThread(current, 0, position);
        }
        const std::size_t matchStart = current[accept];
        // For "a+" on "xaab" the start 1 reaches the accept state at position 2 and again at 3, so
        // best grows from {1, 2} to {1, 3}.
        if (matchStart != noThread && (!anchoredEnd_ || position == text.size()) &&
            (matchStart < best.start || (matchStart == best.start && position > best.end))) {
            best = {matchStart, position};
        }
        // Tested after the accept state, so that a match ending with the text still counts, and
        // before the next byte is read.
        if (position == text.size()) {
            return best;
        }
        std::fill(next.begin(), next.end(), noThread);
        bool alive = false;
        const auto c = static_cast<unsigned char>(text[position]);
        for (std::size_t state = 0; state < accept; ++state) {
            const std::size_t start = current[state];
            if (start == noThread || !atoms_[state].accepts.test(c) || start > best.start) {
                continue;
            }
            addThread(next, atoms_[state].repeat == Repeat::any ? state : state + 1, start);
            alive = true;
        }
        current.swap(next);
        if (!alive && (best.start != RW_NPOS || anchoredStart_)) {
            return best;
        }
    }
}

std::size_t RWCRegexp::index(const RWCString& text, std::size_t* matchLength,
                             std::size_t start) const
{
    // A start equal to the length is allowed, as "a*" can match nothing there; from beyond it,
    // search would never meet its end test.
    if (status_ != OK || start > text.length()) {
        return RW_NPOS;
    }
    const Match match = search(text.str(), start);
    if (match.start != RW_NPOS && matchLength != nullptr) {
        *matchLength = match.end - match.start;
    }
    return match.start;
}
