#pragma once

#include <vector>

// The vertical axis of a line graph: a tick step that gives a readable number of ticks for the
// data range and the axis length, and the labelled ticks.
class PGraphAxis {
public:
    struct Tick {
        int index;  // steps above the axis minimum
        float value;
        bool labelled;
    };

    // The axis always reaches at least one step beyond the data on both sides.
    static PGraphAxis Scale(float dataMinimum, float dataMaximum, int axisLength);

    int GetTicksPerLabel() const { return ticksPerLabel; }
    float GetTickStep() const { return tickStep; }
    // Logical units per value unit.
    float GetScale() const { return scale; }
    float GetMinimum() const { return minimum; }
    float GetMaximum() const { return maximum; }
    // Every tick from the minimum to the maximum; the labelled ones are the multiples of the
    // label step.
    std::vector<Tick> Ticks() const;


private:
    int ticksPerLabel = 5;
    float tickStep = 1;
    float scale = 1;
    float minimum = 0;
    float maximum = 0;
};
