// Any bytes as a help or tip page: the reader must neither crash nor hang,
// and whatever it reads our writer must write so that it reads back the same.
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RtfReadResult first = ReadRtf(bytes);
    std::string rtf = WriteRtf(first.document);
    RtfReadResult second = ReadRtf(rtf);
    if (!second.isRtf || second.document.paragraphs != first.document.paragraphs) {
        std::fprintf(stderr, "round trip changed the document; written:\n%s\n", rtf.c_str());
        std::abort();
    }
    return 0;
}
