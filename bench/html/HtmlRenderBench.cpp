// Rendering the shipped help page and pages of 10 and 100 times its size: the renderer on
// its own, the HTML view (which joins runs of one style), and a text editor fed one insert
// per run, for comparison.
#include "widgets/HtmlSubsetRenderer.h"
#include "widgets/VynHtmlTextEdit.h"

#include "BinaryData.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
constexpr int pageWidth = 1440;
constexpr int pageHeight = 780;

juce::String helpPage (int copies)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource ("help_htm", size);
    const auto page = VynHtmlTextEdit::pageTextFromBytes (data, size);

    juce::String pages;
    pages.preallocateBytes ((size_t) (page.getNumBytesAsUTF8() * (size_t) copies + 1));

    for (int i = 0; i < copies; ++i)
        pages += page;

    return pages;
}

class DiscardingOutput final : public HtmlRunOutput
{
public:
    void setFont (const juce::Font&) override {}
    void setTextColour (juce::Colour) override {}
    void appendText (const juce::String& text) override { benchmark::DoNotOptimize (text.length()); }
};

// Every run goes into the editor as it comes, with the style of the moment.
class InsertPerRunOutput final : public HtmlRunOutput
{
public:
    explicit InsertPerRunOutput (juce::TextEditor& e) : editor (e) {}
    void setFont (const juce::Font& font) override           { editor.setFont (font); }
    void setTextColour (juce::Colour colour) override         { editor.setColour (juce::TextEditor::textColourId, colour); }
    void appendText (const juce::String& text) override       { editor.moveCaretToEnd(); editor.insertTextAtCaret (text); }

private:
    juce::TextEditor& editor;
};

void setPageArguments (benchmark::internal::Benchmark* b)
{
    b->Arg (1)->Arg (10)->Arg (100)->Unit (benchmark::kMillisecond);
}

void BM_RendererOnly (benchmark::State& state)
{
    const auto page = helpPage ((int) state.range (0));

    for (auto _ : state)
    {
        DiscardingOutput output;
        HtmlSubsetRenderer renderer (output);
        renderer.appendHtml (page);
        benchmark::DoNotOptimize (renderer.getInsertPosition());
    }

    state.SetBytesProcessed ((int64_t) state.iterations() * page.length());
}
BENCHMARK (BM_RendererOnly)->Apply (setPageArguments);

void BM_HtmlView (benchmark::State& state)
{
    const auto page = helpPage ((int) state.range (0));

    for (auto _ : state)
    {
        VynHtmlTextEdit view;
        view.setBounds (0, 0, pageWidth, pageHeight);
        view.setMobileStyle (true);
        view.showPage (page);
        benchmark::DoNotOptimize (view.getContentHeight());
    }

    state.SetBytesProcessed ((int64_t) state.iterations() * page.length());
}
// The view's cost grows with the square of the page, so the large pages run a few times only.
BENCHMARK (BM_HtmlView)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_HtmlView)->Arg (10)->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (BM_HtmlView)->Arg (100)->Unit (benchmark::kMillisecond)->Iterations (1);

void BM_EditorInsertPerRun (benchmark::State& state)
{
    const auto page = helpPage ((int) state.range (0));

    for (auto _ : state)
    {
        juce::TextEditor editor;
        editor.setMultiLine (true, true);
        editor.setReadOnly (true);
        editor.setBounds (0, 0, pageWidth, pageHeight);
        InsertPerRunOutput output (editor);
        HtmlSubsetRenderer renderer (output);
        renderer.appendHtml (page);
        benchmark::DoNotOptimize (editor.getTextHeight());
    }
}
BENCHMARK (BM_EditorInsertPerRun)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_EditorInsertPerRun)->Arg (10)->Unit (benchmark::kMillisecond)->Iterations (1);
} // namespace
