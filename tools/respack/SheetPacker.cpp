/*
 * Lays rectangles out in rows, tallest first, and searches for a sheet width that suits them. pack
 * tries widths from 64 upwards by doubling, and packAtWidth does one layout and reports the height
 * it needs. A layout is handed to the caller only once it is accepted.
 */
#include "respack/SheetPacker.h"

#include <algorithm>
#include <numeric>

namespace respack {

bool SheetPacker::packAtWidth(std::vector<PackedRect>& rects, int width, int& height) const {
    // Indices are sorted instead of the rectangles, so the caller's order stays intact.
    std::vector<size_t> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first; ties by width then by input position, so the layout is reproducible.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (rects[a].height != rects[b].height) return rects[a].height > rects[b].height;
        return rects[a].width > rects[b].width;
    });
    int x = padding_, y = padding_, shelfHeight = 0;
    for (size_t i : order) {
        PackedRect& r = rects[i];
        if (r.width + 2 * padding_ > width) return false;
        // Starts a new shelf when the row is full. With width 64 and padding 2, 30x40 goes to 2,2
        // and 28x20 to 34,2, ending exactly at the edge; 10x20 then drops to 2,44. The height is
        // 44+20+2=66, rounded up to 68 below.
        if (x + r.width + padding_ > width) {
            y += shelfHeight + padding_;
            x = padding_;
            shelfHeight = 0;
        }
        r.x = x;
        r.y = y;
        x += r.width + padding_;
        shelfHeight = std::max(shelfHeight, r.height);
    }
    height = y + shelfHeight + padding_;
    height = (height + 3) / 4 * 4;
    return height <= maxSide_;
}

bool SheetPacker::pack(std::vector<PackedRect>& rects, int& sheetWidth, int& sheetHeight) const {
    long long area = 0;
    for (const auto& r : rects) area += static_cast<long long>(r.width + padding_) * (r.height + padding_);
    for (int width = 64; width <= maxSide_; width *= 2) {
        // The padded area is a lower bound on the space needed, so widths that cannot work even at
        // full height are skipped.
        if (static_cast<long long>(width) * maxSide_ < area) continue;
        // Works on a copy, because a failed or rejected layout has already written positions.
        std::vector<PackedRect> trial = rects;
        int height = 0;
        // Prefer a roughly square sheet: go wider while the sheet would be more than twice as tall.
        if (packAtWidth(trial, width, height) && (height <= width * 2 || width == maxSide_)) {
            rects = std::move(trial);
            sheetWidth = width;
            sheetHeight = height;
            return true;
        }
    }
    return false;
}

}  // namespace respack
