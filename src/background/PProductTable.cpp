/*
 * Turns off-target products into table rows, Cells being the one source of a row for both Write
 * and Texts, while Columns and Titles name the same seven cells, so that a change of their order
 * or number must be made in all three and in kColumnCount.
 */
#include "background/PProductTable.h"

std::vector<std::string> PProductTable::Columns()
{
    return {"sequence", "start", "end", "strand", "length", "forward_mismatches", "reverse_mismatches"};
}

std::vector<std::string> PProductTable::Titles()
{
    return {"Sequence", "Start", "End", "Strand", "Length", "Fwd mism.", "Rev mism."};
}

std::vector<PTableWriter::Cell> PProductTable::Cells(const POffTargetProduct& product)
{
    return {{product.sequenceName, false},
            {std::to_string(product.start), true},
            {std::to_string(product.end), true},
            {std::string(1, product.strand), false},
            {std::to_string(product.length), true},
            {std::to_string(product.forwardMismatches), true},
            {std::to_string(product.reverseMismatches), true}};
}

std::vector<std::string> PProductTable::Texts(const POffTargetProduct& product)
{
    std::vector<std::string> texts;
    // Cells gives a fresh vector that lives until the loop ends, so its texts can be moved out.
    for (PTableWriter::Cell& cell : Cells(product))
        texts.push_back(std::move(cell.text));
    return texts;
}

void PProductTable::Write(PTableWriter& table, const std::vector<POffTargetProduct>& products)
{
    for (const POffTargetProduct& product : products)
        table.Write(Cells(product));
}
