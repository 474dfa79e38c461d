/*
 * Turns the products of a primer pair into FASTA text, reading their bases out of the packed
 * background index. Write puts a header and then the wrapped bases of a product; these come from
 * the record found by its name, are unpacked on the plus strand, and are turned round for a
 * minus-strand product. Nothing is kept between calls.
 */
#include "background/PProductFasta.h"

#include "store/PSequenceAlphabet.h"

#include <algorithm>

std::string PProductFasta::HeaderOf(const POffTargetProduct& product)
{
    return product.sequenceName + ":" + std::to_string(product.start) + "-" + std::to_string(product.end) +
           " strand=" + product.strand + " length=" + std::to_string(product.length);
}

std::string PProductFasta::BasesOf(const PBackgroundIndex& index, const POffTargetProduct& product)
{
    const auto& records = index.Records();
    const auto record = std::find_if(records.begin(), records.end(), [&](const PBackgroundIndex::Record& candidate) {
        return candidate.name == product.sequenceName;
    });
    // The span is 1-based with both ends included, so 1 to 60 is 60 bases from record->start on. A
    // span that leaves its record gives no bases rather than a neighbour's, and Write then puts a
    // header with no lines under it.
    if (record == records.end() || product.start < 1 || product.end > record->length || product.end < product.start)
        return {};
    const std::string plus = PlusStrand(index, record->start + product.start - 1, product.end - product.start + 1);
    return product.strand == '-' ? PSequenceAlphabet::ReverseComplement(plus) : plus;
}

void PProductFasta::Write(std::ostream& out, const PBackgroundIndex& index,
                          const std::vector<POffTargetProduct>& products)
{
    for (const POffTargetProduct& product : products) {
        out << '>' << HeaderOf(product) << '\n';
        const std::string bases = BasesOf(index, product);
        for (std::size_t line = 0; line < bases.size(); line += kLettersPerLine)
            out << bases.substr(line, kLettersPerLine) << '\n';
    }
}

std::string PProductFasta::PlusStrand(const PBackgroundIndex& index, std::uint64_t first, std::uint64_t length)
{
    static constexpr char kLetters[] = "ACGT";
    std::string bases;
    bases.reserve(length);
    for (std::uint64_t position = first; position < first + length; position += 32) {
        const std::uint64_t codes = index.BasesAt(position);
        const std::uint64_t unknown = index.UnknownAt(position);
        // A read gives 32 bases at two bits each, the first lowest; 70 bases take three reads, the
        // last using 6.
        const std::uint64_t count = std::min<std::uint64_t>(32, first + length - position);
        for (std::uint64_t base = 0; base < count; ++base) {
            const unsigned shift = static_cast<unsigned>(2 * base);
            bases += ((unknown >> shift) & 3) != 0 ? 'N' : kLetters[(codes >> shift) & 3];
        }
    }
    return bases;
}
