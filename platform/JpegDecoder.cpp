#include "JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <limits>

namespace {

// Limits for anything we are willing to decode; the logo is far below them, and they stop a
// crafted header from making us allocate or grind through an enormous image.
constexpr unsigned kMaxSide = 4096;
constexpr unsigned long kMaxPixels = 4UL * 1024 * 1024;
// A progressive file can legally hold hundreds of tiny scans, each costing a pass over the whole
// coefficient buffer.
constexpr int kMaxScans = 500;

// Lives in decode()'s frame, above the setjmp, so that libjpeg's changes to it survive a longjmp
// and the function holding the setjmp owns no local that a longjmp could leave stale.
struct DecodeContext {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errorManager;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX + 32];
};

DecodeContext& contextOf(j_common_ptr cinfo)
{
    return *static_cast<DecodeContext*>(cinfo->client_data);
}

// Only trivially destructible objects may be alive between the setjmp and any of these longjmps.
[[noreturn]] void failWith(DecodeContext& ctx, const char* text)
{
    std::snprintf(ctx.message, sizeof ctx.message, "JPEG: %s", text);
    std::longjmp(ctx.jump, 1);
}

[[noreturn]] void failWithLibjpegMessage(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    failWith(contextOf(cinfo), text);
}

// libjpeg's default would print and call exit().
void onErrorExit(j_common_ptr cinfo)
{
    failWithLibjpegMessage(cinfo);
}

// Level -1 is a warning: libjpeg carries on after truncated or corrupt data and pads the picture
// with grey, and we would rather have no logo than a wrong one. Levels >= 0 are trace chatter.
void onEmitMessage(j_common_ptr cinfo, int msgLevel)
{
    if (msgLevel < 0) failWithLibjpegMessage(cinfo);
}

void onOutputMessage(j_common_ptr) {}

void onProgress(j_common_ptr cinfo)
{
    const auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (dinfo->input_scan_number > kMaxScans) {
        char text[80];
        std::snprintf(text, sizeof text, "more than %d scans in a progressive image", kMaxScans);
        failWith(contextOf(cinfo), text);
    }
}

const char* colourSpaceName(J_COLOR_SPACE space)
{
    switch (space) {
    case JCS_CMYK: return "CMYK";
    case JCS_YCCK: return "YCCK";
    default: return "an unknown";
    }
}

// Kept apart so that no longjmp ever leaves a catch handler.
bool reserveOutput(std::vector<std::uint8_t>& rgb, std::size_t bytes) noexcept
{
    try {
        rgb.reserve(bytes);
        return true;
    } catch (...) {
        return false;
    }
}

// Holds the setjmp. Its return branch reads only ctx, which lives in the caller's frame, so no
// local needs volatile; every local here is trivially destructible, so a longjmp skips no
// destructor. Returns false with ctx.message filled in on any failure; never throws.
bool decodeWithLibjpeg(DecodeContext& ctx, const std::uint8_t* data, std::size_t size,
                       JpegImage& image)
{
    ctx.cinfo.err = jpeg_std_error(&ctx.errorManager);
    ctx.errorManager.error_exit = onErrorExit;
    ctx.errorManager.emit_message = onEmitMessage;
    ctx.errorManager.output_message = onOutputMessage;
    ctx.cinfo.client_data = &ctx;

    if (setjmp(ctx.jump) != 0) {
        jpeg_destroy_decompress(&ctx.cinfo);
        return false;
    }

    jpeg_create_decompress(&ctx.cinfo);
    ctx.progress.progress_monitor = onProgress;
    ctx.cinfo.progress = &ctx.progress;
    jpeg_mem_src(&ctx.cinfo, data, static_cast<unsigned long>(size));

    if (jpeg_read_header(&ctx.cinfo, TRUE) != JPEG_HEADER_OK)
        failWith(ctx, "no image in the stream");

    const unsigned width = ctx.cinfo.image_width;
    const unsigned height = ctx.cinfo.image_height;
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<unsigned long>(width) * height > kMaxPixels) {
        char text[128];
        std::snprintf(text, sizeof text,
                      "refusing image of %ux%u pixels (at most %ux%u, %lu pixels)", width, height,
                      kMaxSide, kMaxSide, kMaxPixels);
        failWith(ctx, text);
    }

    switch (ctx.cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB: break;
    default: {
        char text[96];
        std::snprintf(text, sizeof text, "cannot convert %s colour space to RGB",
                      colourSpaceName(ctx.cinfo.jpeg_color_space));
        failWith(ctx, text);
    }
    }
    ctx.cinfo.out_color_space = JCS_RGB;

    jpeg_start_decompress(&ctx.cinfo);
    if (ctx.cinfo.output_width != width || ctx.cinfo.output_height != height ||
        ctx.cinfo.output_components != 3)
        failWith(ctx, "decoder did not produce full-size RGB output");

    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    // From libjpeg's pool, so jpeg_destroy_decompress frees it on every path.
    JSAMPARRAY row =
        (*ctx.cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&ctx.cinfo), JPOOL_IMAGE,
                                       static_cast<JDIMENSION>(stride), 1);
    // reserve rather than resize: a truncated stream then fails before we ever touch (or zero)
    // megabytes of output.
    if (!reserveOutput(image.rgb, stride * height))
        failWith(ctx, "out of memory for the decoded image");
    while (ctx.cinfo.output_scanline < height) {
        if (jpeg_read_scanlines(&ctx.cinfo, row, 1) != 1)
            failWith(ctx, "decoder stopped before the last row");
        image.rgb.insert(image.rgb.end(), row[0], row[0] + stride);  // cannot reallocate
    }

    // Reads on to EOI, so a stream cut short after the last row is still caught.
    jpeg_finish_decompress(&ctx.cinfo);
    jpeg_destroy_decompress(&ctx.cinfo);

    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    return true;
}

}  // namespace

JpegImage JpegDecoder::decode(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr || size == 0) throw JpegError("JPEG: no data");
    if (size > std::numeric_limits<unsigned long>::max()) throw JpegError("JPEG: input too large");

    DecodeContext ctx{};
    JpegImage image;
    if (!decodeWithLibjpeg(ctx, data, size, image)) throw JpegError(ctx.message);
    return image;
}
