#pragma once

#include "engine/core/Node.h"

namespace engine {

/// The root of a tree the director runs. Covers the design size, its corner at the origin.
class Scene : public Node {
public:
    Scene();
    static Scene* create();
    bool init() override;
};

}  // namespace engine
