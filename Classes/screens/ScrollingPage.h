#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Types.h"

namespace engine {
class Node;
}
class GameLayerBase;
class ScrollViewEx;

// A page longer than its place in a window (news, suggestion history, a suggestion and its reply):
// a vertical, bounceable scroll view over a game layer that holds the page, shown from its top.
// The layer passes taps on to the page's buttons; the window's own touch handling feeds the view.
class ScrollingPage {
public:
    // `page` (anchored at its lower left, its content size set) goes into the view's container,
    // which is at least as tall as the view; null when the view cannot be made.
    static ScrollViewEx* create(engine::Node* page, const engine::Size& viewSize);
    // A page of texts one below the other (`gap` points between them), each a label of the side
    // windows' black font at `fontSize` points wrapped to `width` points; null when one cannot be made.
    static engine::Node* textColumn(const std::vector<std::pair<std::string, engine::Color3B>>& texts,
                                    float fontSize, float width, float gap = 0.0f);
    static engine::Node* textColumn(const std::vector<std::string>& texts, float fontSize,
                                    const engine::Color3B& colour, float width);
    // The container of a page made by create.
    static GameLayerBase* containerOf(ScrollViewEx* view);
};
