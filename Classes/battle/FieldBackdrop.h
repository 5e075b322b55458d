#pragma once

#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The battle's scene picture over the field (FitScene::getFieldRect): the whole design area at one
// scale, so the walkable-ground map and the zombies' paths stay on the ground they were drawn for.
// Where the frame is wider or taller than the field, the margins show the picture mirrored at the
// field's edges, so the ground runs on without a seam and the frame is all scene.
class FieldBackdrop {
public:
    // Adds the picture and the margins it needs to `parent` at `z`; the picture, or null when the
    // file cannot be read.
    static engine::Sprite* add(engine::Node* parent, const std::string& picture, int z);
};
