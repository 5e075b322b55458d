#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace respack {

using Bytes = std::vector<unsigned char>;

// Encoders for the package's pictures. All take an ARGB32 (or RGB24) cairo surface.
Bytes encodePng(cairo_surface_t* surface);
// PNG without an alpha channel (8-bit RGB), for pictures whose pixels the game reads as RGB.
Bytes encodePngRgb(cairo_surface_t* surface);
// Baseline JPEG (alpha is dropped over black).
Bytes encodeJpeg(cairo_surface_t* surface, int quality = 90);
// Decodes a PNG into a new ARGB32 surface; null when the bytes are not a PNG.
cairo_surface_t* decodePng(const Bytes& bytes);

}  // namespace respack
