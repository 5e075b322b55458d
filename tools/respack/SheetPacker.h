#pragma once

#include <vector>

namespace respack {

struct PackedRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Shelf packing of frames into one texture no larger than maxSide on each side. Frames keep their
// orientation (no rotation) and sit `padding` pixels apart, so linear filtering never bleeds a
// neighbour in.
class SheetPacker {
public:
    explicit SheetPacker(int maxSide = 2048, int padding = 2) : maxSide_(maxSide), padding_(padding) {}

    // Places the rectangles (sizes in, positions out, same order). Picks the narrowest power-of-two
    // width that keeps the sheet within maxSide. Answers false when they do not fit at all.
    bool pack(std::vector<PackedRect>& rects, int& sheetWidth, int& sheetHeight) const;

private:
    bool packAtWidth(std::vector<PackedRect>& rects, int width, int& height) const;
    int maxSide_;
    int padding_;
};

}  // namespace respack
