#pragma once

#include "engine/core/Types.h"

namespace engine {
class Node;
}

// Maps the 1024 x 768 design of the artwork onto the device frame. On a frame of another size every
// texture shrinks until both axes fit (the director's content scale factor is the larger of the two
// design/real factors) and layouts use the real frame size as their design size. The battle field
// keeps the design's proportions: the whole design area is shown at that one scale, centred in the
// frame (the field), and the frame's margins beside it are filled with art.
class FitScene {
public:
    static FitScene* instance();

    // The size the artwork was drawn for.
    void setDesgin(int width, int height);
    // Stores the device frame size and, when it differs from the design, the factors; sets the
    // director's content scale factor. Does nothing before a design size is set.
    void setFactor(int width, int height);

    // (design width / real width, design height / real height).
    engine::Vec2 getFactor() const { return engine::Vec2(factorX, factorY); }
    // The design size while the frame equals it, else the real frame size.
    engine::Size getDesginSize() const;
    engine::Size getRealSize() const { return engine::Size(realWidth, realHeight); }
    void setTextureFactor(float x, float y);
    engine::Vec2 getTextureFactor() const { return engine::Vec2(textureFactorX, textureFactorY); }
    bool isSameSize() const { return sameSize; }
    float getContentScale() const { return contentScale; }

    // Frame points per design point on both axes (1 at the design size).
    float getFieldScale() const;
    // Where the design area lies in the frame, in points: the whole of it, centred, at the field scale.
    engine::Rect getFieldRect() const;
    // A design point to the frame and back, through the field's one scale and offset. Touches,
    // which come in frame points, reach design coordinates (the walkable-ground map) this way.
    engine::Vec2 designToFrame(const engine::Vec2& design) const;
    engine::Vec2 frameToDesign(const engine::Vec2& frame) const;
    // A point where a zombie enters: as designToFrame inside the design area, but a coordinate
    // beyond one of its sides keeps its distance (scaled) beyond the same side of the frame, so what
    // walks in from off the design walks in from off the screen, not out of a margin.
    engine::Vec2 entryToFrame(const engine::Vec2& design) const;

    // Grows a full-screen picture on both axes alike until it covers the screen (its proportions
    // kept, the overhang of one axis cut off).
    void fitContent(engine::Node* node) const;
    // Only while the frame equals the design: the layer takes the design size and the texture factors.
    void fitLayer(engine::Node* layer) const;
    void fitNode(engine::Node* node) const;

    // Back to the initial state (tests).
    void reset();

private:
    float designWidth = 0.0f;
    float designHeight = 0.0f;
    float realWidth = 0.0f;
    float realHeight = 0.0f;
    float factorX = 1.0f;
    float factorY = 1.0f;
    float textureFactorX = 1.0f;
    float textureFactorY = 1.0f;
    bool sameSize = true;
    float contentScale = 1.0f;
};
