#pragma once

#include <string>

// One label of a sites map: a name tied to a sequence position, drawn on its map level.
// Lists of labels run from the largest position to the smallest.
class PEnzymeSites2 {
public:
    PEnzymeSites2(std::string name, unsigned long position, long level = 0)
        : name(std::move(name)), position(position), level(level)
    {
    }

    const std::string& GetName() const { return name; }
    unsigned long GetPosition() const { return position; }
    long GetLevel() const { return level; }
    void SetLevel(long newLevel) { level = newLevel; }
    // 0 for equal positions, -1 when the other's is smaller, else 1.
    int compareTo(const PEnzymeSites2& other) const;

private:
    std::string name;
    unsigned long position;
    long level;
};
