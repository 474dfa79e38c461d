#include "platform/classlib/PWR_CController.h"

#include "platform/classlib/PWR_CModel.h"
#include "platform/classlib/PWR_CNotifier.h"

#include <algorithm>
#include <map>

namespace {
// Never destroyed: notifiers of static storage, such as the print manager, leave it while the
// program's statics go, in whatever order that is.
std::map<long, PWR_CController*>& Registry()
{
    static auto* controllers = new std::map<long, PWR_CController*>;
    return *controllers;
}
long nextControllerId = 1;
} // namespace

PWR_CController::PWR_CController(PWR_CModel* model) : id(nextControllerId++), model(model)
{
    Registry()[id] = this;
}

PWR_CController::~PWR_CController()
{
    Registry().erase(id);
}

void PWR_CController::AddDependent(PWR_CNotifier* dependent)
{
    if (dependent != nullptr && std::find(dependents.begin(), dependents.end(), dependent) == dependents.end())
        dependents.push_back(dependent);
}

void PWR_CController::RemoveDependent(PWR_CNotifier* dependent)
{
    dependents.erase(std::remove(dependents.begin(), dependents.end(), dependent), dependents.end());
}

bool PWR_CController::DoChange(long changeCode, void* data, PWR_CNotifier* instigator)
{
    if (model != nullptr && !model->Change(changeCode, data))
        return false;
    lastInstigator = instigator;
    // A dependent may leave the list while it is told, so tell a copy.
    const std::vector<PWR_CNotifier*> told = dependents;
    for (PWR_CNotifier* dependent : told) {
        if (std::find(dependents.begin(), dependents.end(), dependent) != dependents.end())
            dependent->DoUpdateModel(id, changeCode, model);
    }
    return true;
}

PWR_CController* PWR_CController::Find(long id)
{
    const auto found = Registry().find(id);
    return found != Registry().end() ? found->second : nullptr;
}

void PWR_CController::ForgetDependent(PWR_CNotifier* dependent)
{
    for (auto& [controllerId, controller] : Registry())
        controller->RemoveDependent(dependent);
}
