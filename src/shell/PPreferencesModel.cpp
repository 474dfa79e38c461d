#include "shell/PPreferencesModel.h"

#include "store/PPreferences.h"

bool PPreferencesModel::Change(long changeCode, void* data)
{
    PPreferences* current = PPreferences::GetCurrent();
    if (current == nullptr || data == nullptr)
        return false;
    return current->Change(changeCode, *static_cast<const PPreferences*>(data));
}
