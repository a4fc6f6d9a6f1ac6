// Times reading the shipped layout, and opening a window with it up to its first paint
// (the latter needs a display; run under xvfb-run).
#include <benchmark/benchmark.h>

#include "layout/PluginUI.h"
#include "tests/support/Display.h"
#include "tests/support/LayoutTestSupport.h"

namespace
{
void BM_ParseXmlUI (benchmark::State& state)
{
    const auto layout = shippedLayoutText();
    for (auto _ : state)
    {
        // Each iteration builds a new LoadedLayout from the same text, so each timing is that of
        // reading the whole layout anew.
        LoadedLayout loaded (layout);
        benchmark::DoNotOptimize (loaded.host.getNumChildComponents());
    }
}
BENCHMARK (BM_ParseXmlUI)->Unit (benchmark::kMillisecond);

// The layout host inside a window, reporting its first paint.
struct PaintWatchingHost : public juce::Component
{
    PaintWatchingHost (const juce::String& layout)
    {
        addAndMakeVisible (host);
        host.tabs->setTabBarDepth (50);
        host.ParseXmlUI (layout);
        // Takes the size the host has once the layout is read.
        setSize (host.getWidth(), host.getHeight());
    }

    // paintOverChildren runs after the children have painted, so the flag marks the first paint of
    // the whole content.
    void paintOverChildren (juce::Graphics&) override { painted = true; }

    PluginUI host;
    bool painted = false;
};

void BM_WindowStartUpToFirstPaint (benchmark::State& state)
{
    if (! testsupport::hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }

    const auto layout = shippedLayoutText();
    for (auto _ : state)
    {
        juce::DocumentWindow window ("Kestal Editor", juce::Colours::black, juce::DocumentWindow::allButtons);
        // The window owns it through setContentOwned, so it is deleted with the window at the end
        // of each iteration.
        auto* content = new PaintWatchingHost (layout);
        window.setUsingNativeTitleBar (true);
        window.setContentOwned (content, true);
        window.centreWithSize (window.getWidth(), window.getHeight());
        window.setVisible (true);

        // Pumps the message loop in 1 ms slices for up to 5 seconds; a window that never paints
        // marks the run with an error instead of hanging.
        const auto deadline = juce::Time::getMillisecondCounter() + 5000;
        while (! content->painted && juce::Time::getMillisecondCounter() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

        if (! content->painted)
            state.SkipWithError ("the window was never painted");
    }
}
BENCHMARK (BM_WindowStartUpToFirstPaint)->Unit (benchmark::kMillisecond)->Iterations (20);
} // namespace
