// libFuzzer target: no settings file may crash or hang the reader, and whatever it reads
// is written back as a document it reads again as the same pairs (values stored as elements
// included).
#include "editor/settings/SettingsFile.h"
#include "untrusted/UntrustedText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (size_t) SettingsFile::maxFileBytes)
        return 0;

    const auto properties = SettingsFile::readProperties (untrustedTextOf (data, size));
    if (! properties.has_value())
        return 0;

    const auto again = SettingsFile::readProperties (SettingsFile::propertiesDocument (*properties));
    if (! again.has_value() || ! (*again == *properties))
        std::abort();
    return 0;
}
