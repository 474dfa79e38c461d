#pragma once
// Splits a string into tokens: each call returns the next run of characters that are not
// delimiters, skipping any delimiters before it (so empty tokens never appear), and an empty
// string when the text is used up.

#include "platform/collect/RWCString.h"

#include <cstddef>

class RWCTokenizer {
public:
    explicit RWCTokenizer(const RWCString& text);

    RWCString operator()(const char* delimiters = " \t\n");

private:
    RWCString text_;
    std::size_t position_ = 0;
};
