#include "layout/ProcessingInstructions.h"

#include <string>

namespace
{
using Text = juce::CharPointer_UTF8;

// Moves p past the next "?>"; false, leaving p alone, when there is none.
bool skipPastInstructionEnd (Text& p)
{
    for (auto q = p; *q != 0; ++q)
    {
        if (*q == '?' && q[1] == '>')
        {
            p = q + 2;
            return true;
        }
    }
    return false;
}
} // namespace

juce::String withoutProcessingInstructions (const juce::String& xmlText)
{
    std::u32string kept;
    // Once no "?>" follows, none follows later either: the search is not repeated.
    bool endsFollow = true;

    // The text ends at its first zero character, as it does for the parser.
    for (auto p = xmlText.getCharPointer(); *p != 0;)
    {
        kept += (char32_t) p.getAndAdvance();

        // Looked for in what is kept, so that "<" and "?" brought together count as well.
        if (endsFollow && kept.size() >= 2 && kept.compare (kept.size() - 2, 2, U"<?") == 0)
        {
            endsFollow = skipPastInstructionEnd (p);
            if (endsFollow)
                kept.resize (kept.size() - 2);
        }
    }

    return juce::String (juce::CharPointer_UTF32 (reinterpret_cast<const juce::juce_wchar*> (kept.c_str())), kept.size());
}
