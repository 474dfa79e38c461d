// Writes the search's golden fixture to standard output, one line a case; with a case number,
// that case with every list entry written out, to compare two versions of the search; with
// --pair-search and a folder, the pair search's golden files, one a template and model.
#include "PSearchGoldenCase.h"

#include "store/PPreferences.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {

void WritePairSearchFiles(const std::string& folder)
{
    for (const auto& [name, text] : PSearchGoldenCase::PairSearchTemplates()) {
        for (const auto& [model, modelName] : {std::pair{PPreferences::kClassicModel, "classic"},
                                               std::pair{PPreferences::kUnifiedModel, "unified"}}) {
            std::ofstream(folder + "/" + name + "_" + modelName + ".txt")
                << PSearchGoldenCase::RunDefaultPairSearch(text, model);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--pair-search") == 0) {
        WritePairSearchFiles(argv[2]);
        return 0;
    }
    if (argc > 1) {
        std::cout << PSearchGoldenCase::RunInFull(std::atoi(argv[1])) << '\n';
        return 0;
    }
    for (int number = 0; number < PSearchGoldenCase::kCases; ++number) {
        std::cout << PSearchGoldenCase::Run(number) << '\n';
    }
    return 0;
}
