#include "align/PAlignParameterTable.h"

#include "align/PMSAlignParameter.h"
#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFile.h"
#include "platform/collect/StoredGraph.h"

PAlignParameterTable::Status PAlignParameterTable::Load(const RWCString& path, PMSAlignParameter& parameters,
                                                        RWCString& error)
{
    RWFile file(path, "rb");
    if (!file.isValid()) {
        error = RWCString(file.ErrorText());
        return RWFile::Exists(path) ? Status::Damaged : Status::Missing;
    }
    return Load(file, parameters, error);
}

PAlignParameterTable::Status PAlignParameterTable::Load(RWFile& file, PMSAlignParameter& parameters,
                                                        RWCString& error)
{
    PMSAlignParameter restored(parameters);
    try {
        restored.restoreGuts(file);
    } catch (const RWExternalErr& failure) {
        error = StoredGraph::Damaged(file, failure.what());
        return Status::Damaged;
    }
    if (!file.Eof()) {
        error = RWCString("File " + std::string(file.GetName()) + " is damaged: bytes after the record");
        return Status::Damaged;
    }
    parameters = restored;
    return Status::Loaded;
}

bool PAlignParameterTable::Save(const RWCString& path, const PMSAlignParameter& parameters, RWCString& error)
{
    return StoredGraph::WriteWhole(path, [&parameters](RWFile& file) { parameters.Save(file); }, error);
}
