#include "net/HttpInflate.h"

#include <zlib.h>

namespace {

int inflateWith(int windowBits, bool retryBehindHeader, const unsigned char* zdata, unsigned long nzdata,
                unsigned char* data, unsigned long* ndata, bool* ended = nullptr) {
    if (!ndata || (!data && *ndata > 0) || (!zdata && nzdata > 0)) return -1;
    static unsigned char dummyHead[2] = {0x78, 0x01};
    z_stream d{};
    d.next_in = const_cast<unsigned char*>(zdata);
    d.avail_in = 0;
    d.next_out = data;
    if (inflateInit2(&d, windowBits) != Z_OK) return -1;
    const unsigned long limit = *ndata;
    bool retried = false;
    int result = 0;
    while (d.total_out < limit && d.total_in < nzdata) {
        // Offer everything that is left; zlib stops at the output limit by itself.
        d.avail_in = static_cast<uInt>(nzdata - d.total_in);
        d.avail_out = static_cast<uInt>(limit - d.total_out);
        const int err = inflate(&d, Z_NO_FLUSH);
        if (err == Z_STREAM_END) {
            if (ended) *ended = true;
            break;
        }
        if (err == Z_OK) continue;
        if (err == Z_DATA_ERROR && retryBehindHeader && !retried) {
            retried = true;
            const unsigned long consumed = d.total_in;
            d.next_in = dummyHead;
            d.avail_in = sizeof(dummyHead);
            if (inflate(&d, Z_NO_FLUSH) != Z_OK) {
                result = -1;
                break;
            }
            // The dummy bytes do not count as input.
            d.total_in = consumed;
            d.next_in = const_cast<unsigned char*>(zdata) + consumed;
            continue;
        }
        result = -1;
        break;
    }
    *ndata = d.total_out;
    inflateEnd(&d);
    return result;
}

}  // namespace

int zdecompress(const unsigned char* zdata, unsigned long nzdata, unsigned char* data, unsigned long* ndata) {
    return inflateWith(MAX_WBITS, false, zdata, nzdata, data, ndata);
}

int gzdecompress(const unsigned char* zdata, unsigned long nzdata, unsigned char* data,
                 unsigned long* ndata) {
    // Negative window bits make zlib expect bare deflate data, without header or checksum.
    return inflateWith(-MAX_WBITS, true, zdata, nzdata, data, ndata);
}

int httpgzdecompress(const unsigned char* zdata, unsigned long nzdata, unsigned char* data,
                     unsigned long* ndata) {
    // Adding 32 switches on zlib's own detection of a zlib or gzip header.
    return inflateWith(MAX_WBITS + 32, true, zdata, nzdata, data, ndata);
}

int httpgzdecompressWhole(const unsigned char* zdata, unsigned long nzdata, unsigned char* data,
                          unsigned long* ndata) {
    bool ended = false;
    const int result = inflateWith(MAX_WBITS + 32, true, zdata, nzdata, data, ndata, &ended);
    return result == 0 && ended ? 0 : -1;
}
