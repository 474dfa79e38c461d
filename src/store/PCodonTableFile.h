#pragma once

#include <memory>
#include <optional>
#include <string>

class POrganism;

// The sequence document's reading of data/CODON.TBL: a copy of the table named "Standard".
class PCodonTableFile {
public:
    // Nothing when the file is missing, empty or damaged; a null table when it holds no table
    // named "Standard".
    static std::optional<std::unique_ptr<POrganism>> ReadStandard(const std::string& path);
};
