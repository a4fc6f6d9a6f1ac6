#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Where the group headings and parameter sliders of a parameter page stand, in grid cells:
// five columns side by side, a group per column under its heading, and a new band of
// columns once the fifth column is used. The Edit Engine page starts a band below the
// deepest row of every column; the Edit Effects page below column 0. Within a band, a
// heading never stands over a slider of an earlier group of its column.
class ParameterFlow
{
public:
    static constexpr int columns = 5;

    enum class Bands
    {
        belowDeepestColumn, // Edit Engine
        belowFirstColumn    // Edit Effects
    };

    struct Cell
    {
        int column = 0;
        int row = 0;
        bool operator== (const Cell& o) const noexcept { return column == o.column && row == o.row; }
    };

    struct Heading
    {
        Cell cell;
        int firstParameter = 0; // position, in the list laid out, of the group's first parameter
    };

    struct Result
    {
        std::vector<Heading> headings;
        std::vector<Cell> parameters;   // one per parameter, in list order
        int rows = 0;                   // rows the content needs
    };

    // `groups` holds each parameter's group text in list order; a parameter whose group
    // differs from the one before it begins a new group.
    static Result layOut (const juce::StringArray& groups, Bands bands);
};
