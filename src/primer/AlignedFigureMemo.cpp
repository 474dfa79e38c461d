#include "primer/AlignedFigureMemo.h"

std::string AlignedFigureMemo::KeyOf(char kind, std::string_view first, std::string_view second)
{
    std::string key;
    key.reserve(first.size() + second.size() + 2);
    key += kind;
    key += first;
    // Not a base letter: "AC" + "GT" and "ACG" + "T" stay apart.
    key += '/';
    key += second;
    return key;
}

std::optional<AlignedFigureMemo::Entry> AlignedFigureMemo::Find(const std::string& key) const
{
    const auto found = entries.find(key);
    if (found == entries.end())
        return std::nullopt;
    return found->second;
}

void AlignedFigureMemo::Keep(std::string key, const Entry& entry)
{
    if (entries.size() >= capacity)
        entries.clear();
    entries.insert_or_assign(std::move(key), entry);
}
