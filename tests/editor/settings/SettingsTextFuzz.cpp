// libFuzzer target: no settings file may crash or hang the reader, and whatever it reads
// is written back as a document that the editor reads again, with the limits it reads the
// file with, as the same pairs (values stored as elements included); or, when that document
// is larger than the editor reads, one the editor refuses to write.
#include "editor/settings/SettingsFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto properties = SettingsFile::readFileContent (data, size);
    if (! properties.has_value())
        return 0;

    const auto document = SettingsFile::propertiesDocument (*properties);
    const auto written = document.getNumBytesAsUTF8();
    const auto again = SettingsFile::readFileContent (document.toRawUTF8(), written);
    if (written <= (size_t) SettingsFile::maxFileBytes && (! again.has_value() || ! (*again == *properties)))
        std::abort();
    return 0;
}
