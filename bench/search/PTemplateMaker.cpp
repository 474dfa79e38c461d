#include "PTemplateMaker.h"

#include <random>

namespace {

constexpr std::size_t kIsochore = 3000;
constexpr std::size_t kRepeatElement = 280;

char BaseWithGc(std::mt19937& generator, double gc, char previous)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    while (true) {
        const bool strong = unit(generator) < gc;
        const char base = strong ? (unit(generator) < 0.5 ? 'G' : 'C') : (unit(generator) < 0.5 ? 'A' : 'T');
        // CpG steps are rare in vertebrate DNA.
        if (previous == 'C' && base == 'G' && unit(generator) < 0.75) {
            continue;
        }
        return base;
    }
}

std::string Element(std::mt19937& generator)
{
    std::string element;
    for (std::size_t i = 0; i < kRepeatElement; ++i) {
        element += BaseWithGc(generator, 0.52, element.empty() ? 'A' : element.back());
    }
    return element + std::string(15, 'A');
}

std::string Mutated(const std::string& element, std::mt19937& generator)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::string copy = element;
    for (char& base : copy) {
        if (unit(generator) < 0.12) {
            base = "ACGT"[generator() % 4];
        }
    }
    return copy;
}

}  // namespace

std::string PTemplateMaker::Random(std::size_t length, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string text(length, 'A');
    for (char& base : text) {
        base = "ACGT"[generator() % 4];
    }
    return text;
}

std::string PTemplateMaker::RealLooking(std::size_t length, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::string element = Element(generator);
    std::string text;
    double gc = 0.42;
    while (text.size() < length) {
        if (text.size() % kIsochore == 0) {
            gc = 0.35 + 0.25 * unit(generator);
        }
        const double event = unit(generator);
        if (event < 0.0004) {
            text += Mutated(element, generator);
        } else if (event < 0.0010) {
            const char* motif = unit(generator) < 0.5 ? "CA" : "AT";
            for (std::size_t n = 8 + generator() % 12; n > 0; --n) {
                text += motif;
            }
        } else if (event < 0.0014) {
            text += std::string(10 + generator() % 20, 'A');
        } else {
            text += BaseWithGc(generator, gc, text.empty() ? 'A' : text.back());
        }
    }
    text.resize(length);
    return text;
}

std::string PTemplateMaker::Complement(const std::string& bases)
{
    std::string result = bases;
    for (char& base : result)
        base = base == 'A' ? 'T' : base == 'C' ? 'G' : base == 'G' ? 'C' : 'A';
    return result;
}
