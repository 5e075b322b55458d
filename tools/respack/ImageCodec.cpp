/*
 * Turns cairo surfaces into PNG or JPEG bytes in memory, and PNG bytes back into surfaces. PNG
 * data streams through cairo callbacks that append to or read from a byte vector, while JPEG goes
 * through libjpeg one row at a time. The alpha-free encoders first draw the picture over black on
 * a temporary surface, which they destroy before returning.
 */
#include "respack/ImageCodec.h"

#include <jpeglib.h>

#include <cstdio>
#include <cstring>

namespace respack {

namespace {
// cairo hands the PNG over in pieces, so each call appends to what the earlier ones left.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

struct ReadCursor {
    const Bytes* bytes;
    size_t at = 0;
};

// cairo needs exactly `length` bytes per call, so a short remainder is an error: at 8 of 10 bytes,
// a request for 4 fails.
cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    if (cursor->at + length > cursor->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->bytes->data() + cursor->at, length);
    cursor->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// Copies the surface onto an opaque RGB24 surface (over black, un-premultiplied by construction).
cairo_surface_t* flattenToRgb(cairo_surface_t* surface) {
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(rgb);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Drawing may still be pending inside cairo; the flush settles it before encodeJpeg reads the
    // pixels directly.
    cairo_surface_flush(rgb);
    return rgb;
}
}  // namespace

Bytes encodePng(cairo_surface_t* surface) {
    Bytes out;
    cairo_surface_write_to_png_stream(surface, appendBytes, &out);
    return out;
}

Bytes encodePngRgb(cairo_surface_t* surface) {
    cairo_surface_t* rgb = flattenToRgb(surface);
    Bytes out = encodePng(rgb);
    cairo_surface_destroy(rgb);
    return out;
}

Bytes encodeJpeg(cairo_surface_t* surface, int quality) {
    cairo_surface_t* rgb = flattenToRgb(surface);
    const int w = cairo_image_surface_get_width(rgb), h = cairo_image_surface_get_height(rgb);
    const int stride = cairo_image_surface_get_stride(rgb);
    const unsigned char* pixels = cairo_image_surface_get_data(rgb);

    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output itself, and the caller has to free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space and also reset the quality tables, so this call
    // belongs between the two.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    while (info.next_scanline < info.image_height) {
        // Rows are found by stride, which may include padding. A pixel is one native-endian word:
        // 0x00336699 gives the bytes 33, 66, 99 in hex.
        const auto* src = reinterpret_cast<const uint32_t*>(pixels + info.next_scanline * stride);
        for (int x = 0; x < w; ++x) {
            row[x * 3 + 0] = static_cast<unsigned char>((src[x] >> 16) & 0xff);
            row[x * 3 + 1] = static_cast<unsigned char>((src[x] >> 8) & 0xff);
            row[x * 3 + 2] = static_cast<unsigned char>(src[x] & 0xff);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    cairo_surface_destroy(rgb);
    return out;
}

cairo_surface_t* decodePng(const Bytes& bytes) {
    ReadCursor cursor{&bytes};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &cursor);
    // cairo reports failure through an error surface, not a null pointer. On success the caller
    // owns the surface.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

}  // namespace respack
