#include "primer/PGcProfile.h"

#include "primer/IupacLetterTable.h"

POligoTmProfile::Summary PGcProfile::Calc(std::string_view letters, int n, std::vector<float>* values)
{
    POligoTmProfile::Summary summary;
    if (n < 1 || letters.size() < std::size_t(n))
        return summary;
    const std::size_t length = std::size_t(n);
    float sum = 0;
    for (std::size_t i = 0; i < length; ++i)
        sum += IupacLetterTable::GcWeight(letters[i]);
    float total = sum;
    float lowest = sum;
    float highest = sum;
    summary.windows = int(letters.size() - length + 1);
    if (values) {
        values->assign(std::size_t(summary.windows), 0.0f);
        (*values)[0] = sum * 100 / float(n);
    }
    for (std::size_t i = length; i < letters.size(); ++i) {
        const float added = IupacLetterTable::GcWeight(letters[i]);
        sum += added - IupacLetterTable::GcWeight(letters[i - length]);
        total += added;
        if (values)
            (*values)[i - length + 1] = sum * 100 / float(n);
        if (sum <= lowest)
            lowest = sum;
        if (sum >= highest)
            highest = sum;
    }
    summary.minimum = lowest * 100 / float(n);
    summary.maximum = highest * 100 / float(n);
    summary.average = double(total) * 100 / double(letters.size());
    return summary;
}
