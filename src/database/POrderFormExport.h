#pragma once

#include "database/POrderFormLayout.h"

#include <ostream>
#include <vector>

// The order form's table as suppliers' bulk-order pages take it: comma-separated name,
// sequence, scale and purification, a row an oligonucleotide. A new row of the form orders
// at the default scale without purification.
class POrderFormExport {
public:
    static constexpr const char* kDefaultScale = "15";
    static constexpr const char* kDefaultPurification = "None";

    // A row of the form's table for an oligonucleotide, with the defaults of a new row.
    static POrderFormLayout::Row RowFor(int index, const std::string& name, const std::string& sequence);
    static void WriteCsv(const std::vector<POrderFormLayout::Row>& rows, std::ostream& out);
};
