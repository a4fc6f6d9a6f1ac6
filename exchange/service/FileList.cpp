/*
 * Turns a FILELIST reply into CloudFileEntry values and formats its dates, reading numbers as C's
 * atoi and scanf do but without their undefined overflow. parseFileList hands the reply to the
 * untrusted XML parser and keeps only FILE children, and entryOf copies their attributes, using
 * atoiOf for the ID. fileListDate scans day, month and year with scanInt and normalises them
 * through mktime. It shows the result as a JUCE date and falls back to the text as it came.
 */
#include "exchange/service/FileList.h"
#include "untrusted/UntrustedXml.h"

#include <ctime>
#include <limits>

namespace
{
bool isCBlank (juce::juce_wchar c)
{
    // These are the six blanks of C's isspace in the C locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A "%d" conversion of C's scanf at text[pos]: blanks, a sign and at least one digit. Fails
// on a value beyond int, which scanf would leave undefined.
bool scanInt (const juce::String& text, int& pos, int& value)
{
    // text[pos] at the end gives 0, which is neither blank nor digit, so each loop stops there.
    while (isCBlank (text[pos]))
        ++pos;

    const bool negative = text[pos] == '-';
    if (text[pos] == '-' || text[pos] == '+')
        ++pos;

    if (! juce::CharacterFunctions::isDigit (text[pos]))
        return false;

    juce::int64 magnitude = 0;
    for (; juce::CharacterFunctions::isDigit (text[pos]); ++pos)
    {
        magnitude = magnitude * 10 + (text[pos] - '0');
        // Stops once the magnitude passes INT_MAX + 1, the largest a negative int can take, so the
        // 64-bit value cannot overflow however many digits follow.
        if (magnitude > (juce::int64) std::numeric_limits<int>::max() + 1)
            return false;
    }

    const auto signedValue = negative ? -magnitude : magnitude;
    // E.g. "2147483648" reaches here as 2147483648 and fails, while "-2147483648" gives INT_MIN.
    if (signedValue > std::numeric_limits<int>::max())
        return false;
    value = (int) signedValue;
    return true;
}

CloudFileEntry entryOf (const UntrustedXmlElement& file)
{
    CloudFileEntry entry;
    entry.ID = atoiOf (file.getStringAttribute ("ID"));
    entry.FileName = file.getStringAttribute ("FileName");
    entry.FileNotes = file.getStringAttribute ("FileNotes");
    entry.UserName = file.getStringAttribute ("UserName");
    entry.DeviceID = file.getStringAttribute ("DeviceID");
    entry.Date = file.getStringAttribute ("Date");
    return entry;
}
} // namespace

int atoiOf (const juce::String& text)
{
    int pos = 0;
    while (isCBlank (text[pos]))
        ++pos;

    const bool negative = text[pos] == '-';
    if (text[pos] == '-' || text[pos] == '+')
        ++pos;

    constexpr juce::int64 limit = (juce::int64) std::numeric_limits<int>::max() + 1;
    juce::int64 magnitude = 0;
    for (; juce::CharacterFunctions::isDigit (text[pos]); ++pos)
        magnitude = juce::jmin (limit, magnitude * 10 + (text[pos] - '0'));

    if (negative)
        return (int) -magnitude;
    return (int) juce::jmin (magnitude, (juce::int64) std::numeric_limits<int>::max());
}

std::optional<std::vector<CloudFileEntry>> parseFileList (const juce::String& reply)
{
    const auto root = parseUntrustedXml (reply);
    // A reply that fails to parse or has another root gives no list at all, unlike an empty
    // FILELIST, which gives an empty vector.
    if (root == nullptr || ! root->hasTagNameIgnoringCase ("FILELIST"))
        return std::nullopt;

    std::vector<CloudFileEntry> entries;
    for (const auto& child : root->getChildren())
        if (child.hasTagNameIgnoringCase ("FILE"))
            entries.push_back (entryOf (child));

    return entries;
}

juce::String fileListDate (const juce::String& date)
{
    int pos = 0, day = 0, month = 0, year = 0;
    // Thanks to short-circuiting, each separator is read only after its number scanned.
    const bool scanned = scanInt (date, pos, day) && date[pos++] == '/'
                      && scanInt (date, pos, month) && date[pos++] == '/'
                      && scanInt (date, pos, year);
    if (! scanned)
        return date;

    constexpr int tmYearBase = 1900;
    constexpr int firstYear = 1;
    constexpr int lastYear = 9999;
    // month - 1 and year - 1900 below would overflow int for these values, so such dates are shown
    // as they came.
    if (month == std::numeric_limits<int>::min() || year < std::numeric_limits<int>::min() + tmYearBase)
        return date;

    std::tm broken {};
    broken.tm_mday = day;
    broken.tm_mon = month - 1;
    broken.tm_year = year - tmYearBase;
    // -1 lets mktime work out daylight saving itself, so the zeroed hour stays local midnight.
    broken.tm_isdst = -1;
    // mktime leaves the week day alone when it cannot represent the date.
    broken.tm_wday = -1;
    const auto seconds = std::mktime (&broken);
    // Beyond the years of a calendar, milliseconds overflow 64 bits (from about 292 million)
    // and JUCE's own date arithmetic overflows int (from about 1.4 million).
    if (broken.tm_wday < 0 || broken.tm_year < firstYear - tmYearBase || broken.tm_year > lastYear - tmYearBase)
        return date;

    // The fields have been rolled over by mktime, e.g. 31/2/2024 becomes 2 March 2024, and
    // toString (true, false) shows the date without the time.
    return juce::Time ((juce::int64) seconds * 1000).toString (true, false);
}
