#pragma once
// Joins a model to the windows that show it.
#include <vector>

class PWR_CModel;
class PWR_CNotifier;

class PWR_CController {
public:
    explicit PWR_CController(PWR_CModel* model);
    ~PWR_CController();
    PWR_CController(const PWR_CController&) = delete;
    PWR_CController& operator=(const PWR_CController&) = delete;

    long GetId() const { return id; }
    PWR_CModel* GetModel() const { return model; }
    void AddDependent(PWR_CNotifier* dependent);
    void RemoveDependent(PWR_CNotifier* dependent);
    const std::vector<PWR_CNotifier*>& GetDependents() const { return dependents; }
    PWR_CNotifier* GetLastInstigator() const { return lastInstigator; }
    // The model takes the change, then every dependent gets DoUpdateModel with the code.
    bool DoChange(long changeCode, void* data, PWR_CNotifier* instigator = nullptr);

    static PWR_CController* Find(long id);
    static void ForgetDependent(PWR_CNotifier* dependent);

private:
    long id;
    PWR_CModel* model;
    std::vector<PWR_CNotifier*> dependents;
    PWR_CNotifier* lastInstigator = nullptr;
};
