/*
 * Lists every picture the artwork tool writes: its file name, pixel size, whether it is saved
 * without alpha, and the painter that draws it. It also lists files that are written as copies of
 * another. Engine icons go through engineIcon, which turns a painter that only takes a Graphics
 * into the three-argument painter Artwork expects. It does this by handing the picture to
 * paintEngineIcon together with the image size.
 */
#include "tools/artwork/Artwork.h"

#include "tools/artwork/BackgroundArt.h"
#include "tools/artwork/ButtonArt.h"
#include "tools/artwork/EngineIconArt.h"

namespace artwork
{
namespace
{
constexpr int engineIconSize = 120;

// The lambda captures the function pointer by value, so the returned Artwork stays usable after
// this call. Every engine icon is marked non-opaque, so it keeps its alpha channel.
Artwork engineIcon (const char* fileName, int width, int height, void (*picture) (juce::Graphics&))
{
    return { fileName, width, height, false, [picture] (juce::Graphics& g, int w, int h)
             {
                 paintEngineIcon (g, w, h, picture);
             } };
}
} // namespace

std::vector<Artwork> makeArtworkList()
{
    // Only bkg.png is opaque. The two chip entries differ only in the digit their lambda hands to
    // paintDspChip. Two engine icons, cmv.png at 120 x 119 and tpn.png at 118 x 119, give their
    // size directly instead of the square engineIconSize.
    return {
        { "bkg.png", 1440, 820, true, paintPanelBackground },
        { "cloud_up_256w.png", 256, 256, false, paintCloudUpload },
        { "cloud_dn_256w.png", 256, 256, false, paintCloudDownload },
        { "dsp1_80.png", 80, 80, false, [] (juce::Graphics& g, int w, int h) { paintDspChip (g, w, h, "1"); } },
        { "dsp2_80.png", 80, 80, false, [] (juce::Graphics& g, int w, int h) { paintDspChip (g, w, h, "2"); } },
        { "ok.png", 128, 128, false, paintThumbsUp },
        { "cancel.png", 128, 128, false, paintProhibitionSign },
        { "close.png", 128, 128, false, paintCloseCross },
        { "upload.png", 128, 128, false, paintUploadArrow },
        { "download.png", 128, 128, false, paintDownloadArrow },
        { "trash.png", 128, 128, false, paintWasteBin },

        // One icon per sound engine; the Modeled Grand Piano (gpn.png) deliberately has none.
        engineIcon ("qt9.png", engineIconSize, engineIconSize, paintDrawbarOrgan),
        engineIcon ("cmf.png", engineIconSize, engineIconSize, paintRockerTabOrgan),
        engineIcon ("cmv.png", 120, 119, paintReverseKeyOrgan),
        engineIcon ("stm.png", engineIconSize, engineIconSize, paintViolin),
        engineIcon ("pgo.png", engineIconSize, engineIconSize, paintOrganPipes),
        engineIcon ("orx.png", engineIconSize, engineIconSize, paintHarp),
        engineIcon ("tpn.png", 118, 119, paintTines),
        engineIcon ("rdp.png", engineIconSize, engineIconSize, paintReeds),
        engineIcon ("elg.png", engineIconSize, engineIconSize, paintElectricGrand),
        engineIcon ("clx.png", engineIconSize, engineIconSize, paintClavinet),
        engineIcon ("fmp.png", engineIconSize, engineIconSize, paintFmPiano),
        engineIcon ("rkp.png", engineIconSize, engineIconSize, paintRackPiano),
        engineIcon ("brs.png", engineIconSize, engineIconSize, paintTrumpet),
        engineIcon ("vas.png", engineIconSize, engineIconSize, paintOscilloscope),
        engineIcon ("sms.png", engineIconSize, engineIconSize, paintSamplerPads),
    };
}

std::vector<ArtworkCopy> makeArtworkCopies()
{
    // close_circle.png gets the same bytes as close.png. In main the copies run after the whole
    // list is written, so close.png already exists when it is copied.
    return { { "close.png", "close_circle.png" } };
}
} // namespace artwork
