// Draws the editor's embedded pictures and writes them as PNG files into the folder given
// on the command line. Run by hand when the artwork changes; the results are committed.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/PngFileWriter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>

namespace
{
constexpr int exitUsage = 2;
constexpr int exitWriteFailed = 1;
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::fputs ("usage: kestal_artwork <output folder>\n", stderr);
        return exitUsage;
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    if (! folder.createDirectory())
    {
        std::fprintf (stderr, "cannot create %s\n", folder.getFullPathName().toRawUTF8());
        return exitWriteFailed;
    }

    const artwork::PngFileWriter writer (folder);
    int result = 0;

    for (const auto& picture : artwork::makeArtworkList())
    {
        if (! writer.write (picture))
        {
            std::fprintf (stderr, "cannot write %s\n", picture.fileName.toRawUTF8());
            result = exitWriteFailed;
        }
    }

    for (const auto& duplicate : artwork::makeArtworkCopies())
    {
        if (! writer.copy (duplicate))
        {
            std::fprintf (stderr, "cannot write %s\n", duplicate.fileName.toRawUTF8());
            result = exitWriteFailed;
        }
    }

    return result;
}
