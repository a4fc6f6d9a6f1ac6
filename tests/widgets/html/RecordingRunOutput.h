/*
 * Records each appendText call as a Run that pairs the text with the font and colour set last, so
 * tests can check exact styling per run; text() joins the runs so positions and link ranges can be
 * checked against them.
 */
#pragma once

#include "widgets/HtmlRunOutput.h"
#include "widgets/HtmlSubsetRenderer.h"

#include <vector>

// Keeps every run the renderer writes, with the font and colour it was written in.
class RecordingRunOutput final : public HtmlRunOutput
{
public:
    struct Run
    {
        juce::String text;
        juce::Font font;
        juce::Colour colour;
    };

    void setFont (const juce::Font& f) override          { font = f; }
    void setTextColour (juce::Colour c) override          { colour = c; }
    void appendText (const juce::String& text) override   { runs.push_back ({ text, font, colour }); }

    juce::String text() const
    {
        juce::String all;
        for (const auto& run : runs)
            all += run.text;
        return all;
    }

    // Starts from the renderer's own default font and colour, so runs written before any setFont
    // or setTextColour call are recorded as the renderer's defaults.
    juce::Font font { HtmlSubsetRenderer::defaultFontName, HtmlSubsetRenderer::defaultFontSize, juce::Font::plain };
    juce::Colour colour { HtmlSubsetRenderer::defaultTextColour };
    std::vector<Run> runs;
};
