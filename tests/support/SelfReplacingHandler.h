#pragma once

#include <juce_core/juce_core.h>

// A handler that, while it runs, empties the callback it is installed in (freeing its own
// closure there) and then reads what it captured. Called from the callback itself, that read
// is a use-after-free that AddressSanitizer reports; called through a copy, as widgets call
// their owners' callbacks, it appends its name to the log once.
template <typename Callback>
void installSelfReplacingHandler (Callback& slot, juce::StringArray& log, const juce::String& name)
{
    using Result = typename Callback::result_type;

    slot = [&slot, &log, captured = "replaced " + name] (auto&&...) -> Result
    {
        slot = nullptr;
        log.add (captured);
        return Result();
    };
}
