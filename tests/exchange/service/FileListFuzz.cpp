// libFuzzer target: no list reply may crash the list reader or the date shown for an entry.
#include "untrusted/UntrustedText.h"
#include "exchange/service/FileList.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // A reply reaches the reader as the transport makes its text.
    const auto text = untrustedTextOf (data, size);
    if (const auto list = parseFileList (text))
        for (const auto& entry : *list)
            fileListDate (entry.Date);

    // The date scanner on the whole text too, which reaches it with more shapes.
    fileListDate (text);
    return 0;
}
