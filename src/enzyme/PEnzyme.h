#pragma once
// One restriction enzyme or motif: name, recognition site in the IUPAC letters
// "ACGTBDHIKMNRSVYW" (an enzyme's with one '^' where the top strand is cut, a motif's with
// none), heat-inactivation flag and an optional description. Identity and order by name.

#include "platform/collect/RWCString.h"
#include "platform/collect/RWCollectable.h"

#include <cstdint>
#include <memory>

class PEnzyme : public RWCollectable {
public:
    static constexpr RWClassID classId = 20608;
    static constexpr const char* iupacLetters = "ACGTBDHIKMNRSVYW";
    static bool IsIupacLetter(char c);
    // What the editors let a user enter, in characters; a stored record beyond them is damaged.
    static constexpr std::size_t maxNameLength = 25;
    static constexpr std::size_t maxSiteLength = 20;
    static constexpr std::size_t maxDescriptionLength = 65536;

    // The enzyme default: empty name, site "^AAAA".
    PEnzyme();
    // Site "AAAA" for a motif, "^AAAA" for an enzyme; not heat-inactivated; no description.
    PEnzyme(RWCString name, std::int16_t isMotif);
    PEnzyme(const PEnzyme& other);
    PEnzyme& operator=(const PEnzyme& other);
    ~PEnzyme() override;

    RWCollectable* newSpecies() const override;
    RWCollectable* copy() const override;
    RWClassID isA() const override;
    // 0 for the same name bytes, else -1 when this name sorts before or equal, 1 after.
    int compareTo(const RWCollectable* other) const override;
    // The same name bytes, whatever the other object's class.
    bool isEqual(const RWCollectable* other) const override;

    using RWCollectable::restoreGuts;
    using RWCollectable::saveGuts;
    // Name, site, heat flag, description flag and, when 1, the description. A record that
    // breaks the limits above throws RWExternalErr.
    void restoreGuts(RWvistream& stream) override;
    void saveGuts(RWvostream& stream) const override;

    const RWCString& GetName() const { return name_; }
    void SetName(const RWCString& name) { name_ = name; }
    const RWCString& GetSite() const { return site_; }
    void SetSite(const RWCString& site) { site_ = site; }
    std::uint16_t IsHeatInactivated() const { return heatInactivated_; }
    void SetHeatInactivated(std::uint16_t flag) { heatInactivated_ = flag; }
    // nullptr when the record has no description.
    const RWCString* GetDescription() const { return description_.get(); }
    void SetDescription(const RWCString* description);

    // Whether the site is IUPAC letters around at most one '^', within the length limit.
    static bool IsValidSite(const RWCString& site);
    bool IsEnzymeSite() const { return site_.first('^') != RW_NPOS; }

    RWCString GetThreePrimeOverhang() const;
    RWCString GetFivePrimeOverhang() const;

private:
    RWCString name_;
    RWCString site_;
    std::uint16_t heatInactivated_ = 0;
    std::unique_ptr<RWCString> description_;
};
