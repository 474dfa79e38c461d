#pragma once
// The products of a primer pair as a table, one row a product: the columns of the exported and
// listed rows, and the titles the windows and printed reports show over the same cells.

#include "background/POffTargetProduct.h"
#include "platform/collect/PTableWriter.h"

#include <string>
#include <vector>

class PProductTable {
public:
    static constexpr int kColumnCount = 7;

    static std::vector<std::string> Columns();
    static std::vector<std::string> Titles();
    static std::vector<PTableWriter::Cell> Cells(const POffTargetProduct& product);
    static std::vector<std::string> Texts(const POffTargetProduct& product);
    static void Write(PTableWriter& table, const std::vector<POffTargetProduct>& products);
};
