#include "platform/collect/StoredGraph.h"

#include "platform/collect/RWCollection.h"

#include <string>
#include <unordered_set>
#include <vector>

void StoredGraph::Destroy(RWCollectable* root)
{
    std::unordered_set<RWCollectable*> reached;
    std::vector<RWCollectable*> pending{root};
    while (!pending.empty()) {
        RWCollectable* object = pending.back();
        pending.pop_back();
        if (object == nullptr || !reached.insert(object).second)
            continue;
        if (auto* collection = dynamic_cast<RWCollection*>(object))
            pending.insert(pending.end(), collection->begin(), collection->end());
    }
    for (RWCollectable* object : reached) {
        if (auto* collection = dynamic_cast<RWCollection*>(object))
            collection->clear();
        delete object;
    }
}

void StoredGraph::MoveItems(RWCollection* restored, RWCollection& target)
{
    for (RWCollectable* item : *restored)
        target.insert(item);
    restored->clear();
    delete restored;
}

bool StoredGraph::WriteWhole(const RWCString& path, const std::function<void(RWFile&)>& save, RWCString& error)
{
    RWFile file(path, "wb");
    try {
        save(file);
    } catch (const RWExternalErr& failure) {
        file.Abandon(failure.what());
    }
    if (file.Error() || !file.Flush()) {
        error = RWCString(file.ErrorText());
        file.Abandon(error.str());
        return false;
    }
    return true;
}

RWCString StoredGraph::Damaged(const RWFile& file, std::string_view reason)
{
    if (reason.starts_with("File "))
        return RWCString(std::string(reason));
    return RWCString("File " + std::string(file.GetName()) + " is damaged: " + std::string(reason));
}

RWCString StoredGraph::NotHolding(const RWFile& file, std::string_view contents)
{
    return RWCString(std::string(file.GetName()) + " does not hold " + std::string(contents));
}
