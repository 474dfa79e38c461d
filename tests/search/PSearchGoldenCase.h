#pragma once

#include <string>
#include <vector>

// One seeded case of the search's golden comparison: a template (lengths, GC, runs, repeats,
// copied and inverted segments, degenerate letters, consensus gaps), criteria, ranges and
// preferences drawn from the case's number, searched headless and written as one line: the
// run's outcome, every figure the passes show, and the three result lists with every primer's
// and pair's figures and structures to full precision (the first entry of each list written
// out, the whole list as a 64-bit digest).
class PSearchGoldenCase {
public:
    static constexpr int kCases = 320;

    // The fixture line of case number (0 .. kCases - 1).
    static std::string Run(int number);
    // The same case with every entry of the lists written out, to see where two runs differ.
    static std::string RunInFull(int number);
    // The automatic pair search with the default criteria and preferences but the model
    // (PPreferences::kClassicModel or kUnifiedModel) on the text: the outcome, the figures the
    // passes show, and every primer and pair in the order the search leaves them, one a line,
    // each pair with both its primers written out; the structures of each as a 64-bit digest.
    static std::string RunDefaultPairSearch(const std::string& text, int model);
    struct NamedTemplate {
        std::string name;
        std::string text;
    };
    // The templates of the pair search's golden files: 50,000 seeded random bases, 20,000
    // AT-rich ones, the lambda fixture and a short one.
    static std::vector<NamedTemplate> PairSearchTemplates();

private:
    static std::string RunCase(int number, bool inFull);
};
