#include "editor/pages/ParameterFlow.h"

#include <array>

ParameterFlow::Result ParameterFlow::layOut (const juce::StringArray& groups, Bands bands)
{
    Result result;
    result.parameters.reserve ((size_t) groups.size());

    int column = -1, baseRow = 0, row = 0, deepestRow = 0;
    std::array<int, columns> columnBottom {}; // the first free row of each column
    juce::String lastGroup;

    for (int i = 0; i < groups.size(); ++i)
    {
        if (i == 0 || groups[i] != lastGroup)
        {
            if (column >= 0)
                columnBottom[(size_t) column] = juce::jmax (columnBottom[(size_t) column], row);

            if (column >= columns - 1)
            {
                column = 0;
                baseRow = bands == Bands::belowDeepestColumn ? deepestRow : columnBottom[0];
            }
            else
            {
                ++column;
            }

            // A band that starts below column 0 only would put a heading over the sliders
            // of a longer column of the band before: such a heading goes below them.
            const int headingRow = juce::jmax (baseRow, columnBottom[(size_t) column]);
            result.headings.push_back ({ { column, headingRow }, i });
            row = headingRow + 1;
        }

        result.parameters.push_back ({ column, row });
        lastGroup = groups[i];
        ++row;
        deepestRow = juce::jmax (deepestRow, row);
    }

    result.rows = deepestRow;
    return result;
}
