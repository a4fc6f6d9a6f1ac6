#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
/** The small pictures of the editor's buttons, each drawn to fill a width x height image. */
void paintCloudUpload (juce::Graphics& g, int width, int height);
void paintCloudDownload (juce::Graphics& g, int width, int height);
void paintDspChip (juce::Graphics& g, int width, int height, const juce::String& number);
void paintThumbsUp (juce::Graphics& g, int width, int height);
void paintProhibitionSign (juce::Graphics& g, int width, int height);
void paintCloseCross (juce::Graphics& g, int width, int height);
void paintUploadArrow (juce::Graphics& g, int width, int height);
void paintDownloadArrow (juce::Graphics& g, int width, int height);
void paintWasteBin (juce::Graphics& g, int width, int height);
} // namespace artwork
