#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// Under the classic model a cross dimer is one run of complementary bases, its free energy the
// run's duplex stability taken negative (less the 3'-end penalty). A run at least as stable as
// a stability S begins with its shortest stretch that is (a stem), and the two primers hold
// the same stem: the top primer in its letters, the other in its reverse complement. Filing a
// pool's primers by their stems finds, for a new primer, every primer of the pool it could
// form a dimer with below -(S + penalty) without aligning it to the others.
class PTileStemIndex {
public:
    // Files stems whose duplex stability at the temperature (kelvin) reaches `stability`
    // kcal/mol, which must be above 0.
    PTileStemIndex(float stability, float kelvin);

    float Stability() const { return itsStability; }
    // The primer (5' to 3') joins as the member of that key; no member present has it.
    void Add(const std::string& primer, std::size_t key);
    // The member of that key, which joined with the primer, leaves.
    void Remove(const std::string& primer, std::size_t key);
    // The keys, ascending, of the members the primer (5' to 3', on top) shares a stem with.
    std::vector<std::size_t> Partners(const std::string& primer);
    // From each base of the letters, the shortest stretch of plain bases at least that stable.
    static std::vector<std::string> Stems(const std::string& letters, float stability, float kelvin);

private:
    // Stems, kept: the same primers are met again and again.
    const std::vector<std::string>& StemsOf(const std::string& letters);

    float itsStability;
    float itsKelvin;
    using Keys = std::vector<std::size_t>;
    // In no order: members leave and come back wherever they stood.
    std::unordered_map<std::string, Keys> itsKeys;
    std::unordered_map<std::string, std::vector<std::string>> itsStems;
};
