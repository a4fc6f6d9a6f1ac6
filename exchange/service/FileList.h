#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// One file that the exchange service lists; an absent attribute gives 0 or an empty text.
struct CloudFileEntry
{
    int ID = 0;
    juce::String FileName;
    juce::String FileNotes;
    juce::String UserName;
    juce::String DeviceID;
    juce::String Date;
};

// The entries of a FILELIST reply (root "FILELIST", one "FILE" child per file, tags in any
// letter case, attributes exactly), or nothing when the reply is not such a document.
std::optional<std::vector<CloudFileEntry>> parseFileList (const juce::String& reply);

// A decimal number read as C's atoi reads it: leading blanks, a sign, the digits up to the
// first other character; 0 when there are none. Values beyond int saturate.
int atoiOf (const juce::String& text);

// The list's Date ("day/month/year") as "5 Mar 2024", local midnight of that calendar date with
// out-of-range days and months rolled over as the C library does. A Date that does not hold
// three such numbers, or names no day of the years 1 to 9999, is shown as it came.
juce::String fileListDate (const juce::String& date);
