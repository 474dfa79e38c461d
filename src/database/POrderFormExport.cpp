#include "database/POrderFormExport.h"

#include "platform/collect/PTableWriter.h"

POrderFormLayout::Row POrderFormExport::RowFor(int index, const std::string& name, const std::string& sequence)
{
    return {std::to_string(index), name, sequence, std::to_string(sequence.size()), kDefaultPurification,
            kDefaultScale, {"5' None", "3' None"}};
}

void POrderFormExport::WriteCsv(const std::vector<POrderFormLayout::Row>& rows, std::ostream& out)
{
    PTableWriter table(out, PTableWriter::Form::kCommaSeparated, {"name", "sequence", "scale", "purification"});
    table.WriteHeaderIfNone();
    for (const POrderFormLayout::Row& row : rows)
        table.Write({{row.name}, {row.sequence}, {row.scale}, {row.purification}});
}
