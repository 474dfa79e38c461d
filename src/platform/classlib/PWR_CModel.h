#pragma once
// A model whose changes a controller posts to the model's dependents.
class PWR_CModel {
public:
    virtual ~PWR_CModel() = default;
    // Takes over the change; false refuses it and nobody is told.
    virtual bool Change(long changeCode, void* data);
};
