#pragma once

#include "store/PFeatureLocation.h"
#include "store/PLetterEdit.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The feature table within the header lines of a GenBank or EMBL record. Features follow the
// edits of the letters: moved, stretched, shrunk or dropped, and a CDS whose letters are no
// longer the same loses its /translation. A table this program cannot read is kept as the text
// it was.
class PFeatureTable {
public:
    enum class Style { GenBank, Embl };

    // The table within a record's header lines (the lines before the sequence).
    static PFeatureTable FromHeader(const std::vector<std::string>& header, Style style);

    bool IsReadable() const { return itsReadable; }
    bool HasFeatures() const { return !itsFeatures.empty(); }
    // Follows the edits, in order, that made `finalLetters` of `savedLetters`; what each
    // dropped feature is called goes to `dropped`. A feature whose letters read otherwise
    // afterwards has changed; one that only moved, or was overtyped with the same letters, has not.
    void Follow(const std::vector<PLetterEdit>& edits, std::string_view savedLetters, std::string_view finalLetters,
                std::vector<std::string>& dropped);
    // The record was cut to its first `length` letters: features past them go (named in
    // `dropped`), those running past them end there, open (named in `cut`).
    void CutAt(std::size_t length, std::vector<std::string>& cut, std::vector<std::string>& dropped);
    // The same bases in the reverse complement of a record of `length` letters.
    void ReverseComplement(std::size_t length);
    // The header lines again: lines of untouched features as they were read.
    std::vector<std::string> HeaderLines() const;
    // The table's lines without their prefix, from the key's column on; as they stood when the
    // table could not be read.
    std::vector<std::string> FeatureLines() const;
    // Every feature's location as written, in order, and its key.
    std::vector<std::string> Locations() const;
    std::vector<std::string> Keys() const;

private:
    struct Feature {
        std::string key;
        std::string locationText;                  // as read
        std::optional<PFeatureLocation> location;
        std::vector<std::string> lines;            // as read
        std::vector<std::string> qualifierLines;   // as read, whole lines
        bool moved = false;
        bool lettersChanged = false;
        std::string lettersBefore;                 // while edits are followed
    };

    void FollowOne(const PLetterEdit& edit, std::vector<std::string>& dropped);
    static std::optional<Feature> ReadFeature(const std::vector<std::string>& lines, std::size_t& at, Style style);
    static bool StartsFeature(const std::string& line);
    static std::string QualifierValue(const Feature& feature, const std::string& name);
    std::string Describe(const Feature& feature) const;
    std::vector<std::string> Written(const Feature& feature) const;
    std::string Prefix() const;

    Style itsStyle = Style::GenBank;
    bool itsReadable = true;
    std::vector<std::string> itsBefore;
    std::vector<std::string> itsTableLines; // the table as read
    std::vector<Feature> itsFeatures;
    std::vector<std::string> itsAfter;
};
