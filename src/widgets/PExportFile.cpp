#include "widgets/PExportFile.h"

#include "platform/collect/SafeFileWriter.h"
#include "platform/toolkit/XvtSaveBoxStart.h"
#include "platform/toolkit/xvt_dm.h"

#include <filesystem>

std::string PExportFile::TypeOf(Kind kind)
{
    switch (kind) {
    case Kind::kTsv: return "tsv";
    case Kind::kCsv: return "csv";
    case Kind::kFasta: return "fasta";
    case Kind::kBed: return "bed";
    }
    return "";
}

PTableWriter::Form PExportFile::FormOf(Kind kind)
{
    return kind == Kind::kCsv ? PTableWriter::Form::kCommaSeparated : PTableWriter::Form::kTabSeparated;
}

bool PExportFile::Save(Kind kind, const std::string& subject, const std::string& holds,
                       const std::function<void(std::ostream&)>& write)
{
    FILE_SPEC spec;
    spec.type = TypeOf(kind);
    spec.name = XvtSaveBoxStart::ProposedName(subject, holds, spec.type);
    if (xvt_dm_post_file_save(&spec, "Save as:") != FL_OK)
        return false;
    SafeFileWriter writer(std::filesystem::path(spec.dir.path) / spec.name);
    write(writer.stream());
    if (!writer.commit()) {
        xvt_dm_post_error("The export was not saved. %s", writer.error().c_str());
        return false;
    }
    return true;
}
