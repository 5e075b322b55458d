#pragma once
// A nine-slice sprite: a picture cut by its cap insets into corners (kept at their size), edges
// (stretched along one axis) and a centre (stretched both ways), drawn at any preferred size.
// Cap insets are in points inside the picture; a zero rectangle means a third of each side.

#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SpriteFrame.h"

namespace engine {

class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create(const std::string& file, const Rect& rect = Rect::ZERO,
                                const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name,
                                                   const Rect& capInsets = Rect::ZERO);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }
    /// The drawn size (the content size).
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    /// The picture's own size.
    const Size& getOriginalSize() const { return frame_->getRect().size; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw() override;

private:
    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
    BlendFunc blendFunc_;
};

}  // namespace engine
