#pragma once
// The small key store that stands in for the registry: one file per key under
// $XDG_RUNTIME_DIR/vantiro/, which the system clears at log-out like a volatile key. Key and
// value names are letters, digits and '_' only.
#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <string>

class OsKeyStore {
public:
    explicit OsKeyStore(std::string key);

    bool SetValue(const std::string& name, std::uint32_t value);
    std::optional<std::uint32_t> GetValue(const std::string& name) const;
    bool DeleteValue(const std::string& name);
    // The file of the key; empty when there is no runtime folder or the key name is bad.
    std::string GetPath() const;
    // The values of a key's file, one "name=value" a line; lines that are not one are passed over.
    static std::map<std::string, std::uint32_t> Parse(std::istream& in);

private:
    std::optional<std::map<std::string, std::uint32_t>> Read() const;
    bool Write(const std::map<std::string, std::uint32_t>& values) const;

    std::string key;
};
