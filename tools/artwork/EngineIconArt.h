#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
/** Paints a round sound-engine icon: the picture (drawn on a 100 x 100 canvas) clipped to the
    largest centred disc of the image, with a metal rim, and transparent corners. */
void paintEngineIcon (juce::Graphics& g, int width, int height, void (*picture) (juce::Graphics&));

// The pictures of the sound engines, each on a 100 x 100 canvas.
void paintDrawbarOrgan (juce::Graphics& g);
void paintRockerTabOrgan (juce::Graphics& g);
void paintReverseKeyOrgan (juce::Graphics& g);
void paintOrganPipes (juce::Graphics& g);
void paintViolin (juce::Graphics& g);
void paintHarp (juce::Graphics& g);
void paintTrumpet (juce::Graphics& g);
void paintTines (juce::Graphics& g);
void paintReeds (juce::Graphics& g);
void paintElectricGrand (juce::Graphics& g);
void paintClavinet (juce::Graphics& g);
void paintFmPiano (juce::Graphics& g);
void paintRackPiano (juce::Graphics& g);
void paintOscilloscope (juce::Graphics& g);
void paintSamplerPads (juce::Graphics& g);
} // namespace artwork
