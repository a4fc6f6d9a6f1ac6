#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace artwork
{
/** One cubic curve of an outline: two control points and the end point. */
struct CubicSegment
{
    juce::Point<float> control1, control2, end;
};

/** A closed outline symmetric about the vertical line through top: the segments describe the
    right half from top downwards (x measured from the axis, y as is), the left half mirrors it. */
juce::Path makeSymmetricOutline (juce::Point<float> top, const std::vector<CubicSegment>& rightHalf);

/** A straight line as a path, to be stroked. */
juce::Path makeLine (juce::Point<float> from, juce::Point<float> to);

/** A line with round ends, filled as a shape. */
juce::Path makeRoundedLine (juce::Point<float> from, juce::Point<float> to, float thickness);

/** A gradient across a cylinder lying along the y axis (or along x when horizontal is false):
    dark edges, a bright highlight a third of the way across. */
juce::ColourGradient makeCylinderGradient (juce::Rectangle<float> area, juce::Colour base, bool acrossX = true);

void strokeRounded (juce::Graphics& g, const juce::Path& path, float thickness);

/** The 100 x 100 icon's backdrop: a vertical gradient from top to bottom colour. */
void paintIconBackground (juce::Graphics& g, juce::Colour top, juce::Colour bottom);

/** A row of piano keys filling area; firstKey is the first white key's place in the octave
    (0 = C ... 6 = B). Reversed colours give black naturals and white sharps. */
void paintKeyboard (juce::Graphics& g, juce::Rectangle<float> area, int numWhiteKeys, int firstKey,
                    bool reversedColours = false);

/** A round knob seen from above with its pointer at the given angle (radians, 0 = up). */
void paintKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float pointerAngle,
                juce::Colour body);
} // namespace artwork
