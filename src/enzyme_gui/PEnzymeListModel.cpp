#include "enzyme_gui/PEnzymeListModel.h"

bool PEnzymeListModel::Change(long changeCode, void* data)
{
    if (data != nullptr)
        list.Change(static_cast<int>(changeCode), *static_cast<PEnzymeList*>(data));
    return true;
}
