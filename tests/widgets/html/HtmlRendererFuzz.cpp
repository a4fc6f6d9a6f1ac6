// libFuzzer target: any bytes, read as a page, render without a fault and with consistent
// positions. The first byte splits the input into two calls, so carried state is covered.
#include "widgets/HtmlSubsetRenderer.h"

#include <cstdint>
#include <cstdlib>

namespace
{
class CountingOutput final : public HtmlRunOutput
{
public:
    void setFont (const juce::Font&) override {}
    void setTextColour (juce::Colour) override {}
    void appendText (const juce::String& text) override
    {
        if (text.isEmpty())
            std::abort();   // runs are never empty

        length += text.length();
    }

    int length = 0;
};

juce::String latin1 (const uint8_t* data, size_t size)
{
    juce::Array<juce::juce_wchar> characters;

    for (size_t i = 0; i < size && data[i] != 0; ++i)
        characters.add (data[i]);

    return juce::String (juce::CharPointer_UTF32 (characters.begin()), (size_t) characters.size());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;

    const auto split = juce::jmin ((size_t) data[0], size - 1);
    CountingOutput output;
    HtmlSubsetRenderer renderer (output);
    renderer.appendHtml (latin1 (data + 1, split));

    // The second part as UTF-8 when it is valid, so characters past Latin-1 are covered too.
    const auto* rest = reinterpret_cast<const char*> (data + 1 + split);
    const auto restSize = (int) (size - 1 - split);
    renderer.appendHtml (juce::CharPointer_UTF8::isValidString (rest, restSize)
                             ? juce::String::fromUTF8 (rest, restSize)
                             : latin1 (data + 1 + split, (size_t) restSize));

    if (renderer.getInsertPosition() != output.length)
        std::abort();

    for (const auto& link : renderer.getLinks())
        if (link.range.getStart() < 0 || link.range.getEnd() > output.length)
            std::abort();

    return 0;
}
