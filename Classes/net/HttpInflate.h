#pragma once

// Inflation of compressed server replies on zlib. Each takes the compressed bytes and an output
// buffer whose capacity the caller passes in *ndata; on success *ndata holds the bytes produced
// and 0 is returned, otherwise -1. Output beyond the capacity is cut off (not an error): the
// caller's limit bounds what a reply may grow to.

// Data with a zlib header.
int zdecompress(const unsigned char* zdata, unsigned long nzdata, unsigned char* data, unsigned long* ndata);
// Raw deflate data (no header); a data error is retried once behind a dummy zlib header.
int gzdecompress(const unsigned char* zdata, unsigned long nzdata, unsigned char* data, unsigned long* ndata);
// Data with a zlib or a gzip header, detected automatically; a data error is retried once behind
// a dummy zlib header.
int httpgzdecompress(const unsigned char* zdata, unsigned long nzdata, unsigned char* data,
                     unsigned long* ndata);
// Like httpgzdecompress, but 0 only when the stream ended within the capacity: a truncated stream,
// or one that would grow past the capacity, is -1.
int httpgzdecompressWhole(const unsigned char* zdata, unsigned long nzdata, unsigned char* data,
                          unsigned long* ndata);
