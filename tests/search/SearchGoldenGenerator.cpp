// Writes the search's golden fixture to standard output, one line a case; with a case number,
// that case with every list entry written out, to compare two versions of the search.
#include "PSearchGoldenCase.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc > 1) {
        std::cout << PSearchGoldenCase::RunInFull(std::atoi(argv[1])) << '\n';
        return 0;
    }
    for (int number = 0; number < PSearchGoldenCase::kCases; ++number) {
        std::cout << PSearchGoldenCase::Run(number) << '\n';
    }
    return 0;
}
