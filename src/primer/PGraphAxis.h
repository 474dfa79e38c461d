#pragma once

#include <vector>

// The vertical axis of a line graph: a tick step that gives a readable number of ticks for the
// data range and the axis length, the labelled ticks, and the position numbers of the columns.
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

    // The number written under a column at position p: a numbering with a negative first base
    // has no 0, so from 0 on it counts one higher.
    static int ColumnLabel(int position, int firstPosition, bool negativeFirstBase);
    // The number the read-out shows for a column at position p.
    static int ReadoutPosition(int position, int firstPosition);

private:
    int ticksPerLabel = 5;
    float tickStep = 1;
    float scale = 1;
    float minimum = 0;
    float maximum = 0;
};
