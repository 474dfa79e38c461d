#pragma once

#include "search/PSearchTexts.h"

#include <random>
#include <string>

// Sense texts with their base-by-base complement, as the design document holds them.
inline std::string ComplementOf(const std::string& text)
{
    std::string result = text;
    for (char& letter : result) {
        switch (letter) {
        case 'A': letter = 'T'; break;
        case 'C': letter = 'G'; break;
        case 'G': letter = 'C'; break;
        case 'T': letter = 'A'; break;
        case '-': break;
        default: letter = 'N'; break;
        }
    }
    return result;
}

inline PSearchTexts TextsOf(const std::string& sense)
{
    PSearchTexts texts;
    texts.sense = sense;
    texts.complement = ComplementOf(sense);
    texts.falsePrimingSense = texts.sense;
    texts.falsePrimingAntisense = texts.complement;
    return texts;
}

inline std::string RandomBases(std::size_t length, unsigned seed, const char* alphabet = "ACGT")
{
    std::mt19937 generator(seed);
    const std::string letters(alphabet);
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    std::string text(length, 'A');
    for (char& letter : text) {
        letter = letters[pick(generator)];
    }
    return text;
}
