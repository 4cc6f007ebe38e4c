// libFuzzer target: arbitrary bytes into the logo decoder. Any JpegError is a fine outcome;
// a crash, a sanitizer report or a malformed success is not.
#include "JpegDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const JpegImage image = JpegDecoder::decode(data, size);
        if (image.width <= 0 || image.height <= 0 || image.width > 4096 || image.height > 4096)
            std::abort();
        if (image.rgb.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
            std::abort();
    } catch (const JpegError&) {
    }
    return 0;
}
