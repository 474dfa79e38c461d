#pragma once
// A compiled regular expression of the simple kind the program's patterns use:
//   c      the character c          \c     c itself, for a special character
//   .      any character            [...]  one of a set: ranges a-z, [^...] for "none of"
//   x*     x any number of times    x+     x once or more       x?    x at most once
//   ^      at the pattern's start: the start of the text (elsewhere an ordinary character)
//   $      at the pattern's end: the end of the text (elsewhere an ordinary character)
// A search finds the leftmost match and, of those starting there, the longest; it takes time
// in proportion to the text's length times the pattern's.

#include "platform/collect/RWDefs.h"

#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class RWCString;

class RWCRegexp {
public:
    enum statVal { OK = 0, ILLEGAL };

    RWCRegexp(const char* pattern);
    RWCRegexp(const RWCString& pattern);

    statVal status() const { return status_; }
    // Position of the first match at or after `start` (RW_NPOS when none, and always for an
    // illegal pattern); its length goes to matchLength when given.
    std::size_t index(const RWCString& text, std::size_t* matchLength = nullptr,
                      std::size_t start = 0) const;

private:
    enum class Repeat { once, any, optional };
    struct Atom {
        std::bitset<256> accepts;
        Repeat repeat = Repeat::once;
    };
    struct Match {
        std::size_t start = RW_NPOS;
        std::size_t end = 0;
    };

    void compile(std::string_view pattern);
    std::size_t parseSet(std::string_view pattern, std::size_t open, std::bitset<256>& set);
    void addThread(std::vector<std::size_t>& starts, std::size_t state, std::size_t start) const;
    Match search(std::string_view text, std::size_t from) const;

    std::vector<Atom> atoms_;
    bool anchoredStart_ = false;
    bool anchoredEnd_ = false;
    statVal status_ = OK;
};
