#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

struct JpegImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, rows packed top to bottom
};

class JpegError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JpegDecoder {
public:
    // Decodes a whole JFIF/JPEG held in memory to 8-bit RGB. Throws JpegError, with a message
    // that says what is wrong, for anything it cannot decode completely and exactly.
    static JpegImage decode(const std::uint8_t* data, std::size_t size);
};
