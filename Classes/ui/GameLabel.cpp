#include "ui/GameLabel.h"

#include <cmath>

#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/RenderTexture.h"
#include "engine/draw/Sprite.h"

namespace {
// getString returns a reference, so its fallback must be a string that outlives the call.
const std::string kEmpty;
}

GameLabel* GameLabel::create(const std::string& text, int type, const std::string& font, float fontSize,
                             const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                             engine::TextVAlignment vAlignment, float outlineWidth, float) {
    return engine::createWith<GameLabel>([&](GameLabel& label) {
        return label.init(text, type, font, fontSize, dimensions, hAlignment, vAlignment, outlineWidth);
    });
}

bool GameLabel::init(const std::string& text, int type, const std::string& font, float fontSize,
                     const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                     engine::TextVAlignment vAlignment, float outlineWidth) {
    if (!engine::Node::init()) return false;
    type_ = type;
    dimensions_ = dimensions;
    fontSize_ = fontSize;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    if (type == GameLabel_BMFont) {
        // A bitmap font takes only the width of the dimensions; font size and outline width have
        // no effect on it, and outlineWidth_ stays 0.
        label_ = engine::LabelBMFont::create(text, font, dimensions.width, hAlignment);
    } else if (type == GameLabel_TTF) {
        label_ = engine::LabelTTF::create(text, font, fontSize, dimensions, hAlignment, vAlignment);
        outlineWidth_ = outlineWidth;
    } else {
        engine::log(engine::LogLevel::Warn, "GameLabel",
                    "label type %d is unknown: use 0 (bitmap font) or 1 (TTF)", type);
        return false;
    }
    if (label_ == nullptr) return false;
    label_->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    addChild(label_, 0);
    updateContent();
    return true;
}

engine::LabelBMFont* GameLabel::BMFpointer() const {
    return dynamic_cast<engine::LabelBMFont*>(label_);
}
engine::LabelTTF* GameLabel::TTFpointer() const {
    return dynamic_cast<engine::LabelTTF*>(label_);
}

void GameLabel::setString(const std::string& text) {
    if (auto* b = BMFpointer()) b->setString(text);
    if (auto* t = TTFpointer()) t->setString(text);
    updateContent();
}

const std::string& GameLabel::getString() const {
    if (auto* b = BMFpointer()) return b->getString();
    if (auto* t = TTFpointer()) return t->getString();
    return kEmpty;
}

void GameLabel::setColor(const engine::Color3B& color) {
    color_ = color;
    // The outline does not take this colour, as its stamps are always black.
    label_->setColor(color);
    updateContent();
}

void GameLabel::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    label_->setOpacity(opacity);
    // An existing outline has to fade together with the text; drawOutline sets the same value on a
    // new one.
    if (outline_ != nullptr) outline_->getSprite()->setOpacity(opacity);
    updateContent();
}

void GameLabel::setOpacityModifyRGB(bool value) {
    opacityModifyRGB_ = value;
    label_->setOpacityModifyRGB(value);
    updateContent();
}

void GameLabel::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    engine::Node::updateDisplayedOpacity(parentOpacity);
    label_->updateDisplayedOpacity(parentOpacity);
}

void GameLabel::setFontName(const std::string& font) {
    if (auto* b = BMFpointer()) b->setFntFile(font);
    if (auto* t = TTFpointer()) t->setFontName(font);
    updateContent();
}

// The result is the .fnt file for a bitmap font and the font name for TTF, the same value
// setFontName takes.
std::string GameLabel::getFontName() const {
    if (auto* b = BMFpointer()) return b->getFntFile();
    if (auto* t = TTFpointer()) return t->getFontName();
    return {};
}

void GameLabel::setFontSize(float size) {
    // A bitmap label ignores the call entirely, so getFontSize keeps returning the size given to
    // init.
    if (auto* t = TTFpointer()) {
        fontSize_ = size;
        t->setFontSize(size);
        updateContent();
    }
}

void GameLabel::setDimensions(const engine::Size& dimensions) {
    dimensions_ = dimensions;
    if (auto* b = BMFpointer()) b->setWidth(dimensions.width);
    if (auto* t = TTFpointer()) t->setDimensions(dimensions);
    updateContent();
}

void GameLabel::setHorizontalAlignment(engine::TextHAlignment alignment) {
    hAlignment_ = alignment;
    if (auto* b = BMFpointer()) b->setAlignment(alignment);
    if (auto* t = TTFpointer()) t->setHorizontalAlignment(alignment);
    updateContent();
}

void GameLabel::setVerticalAlignment(engine::TextVAlignment alignment) {
    vAlignment_ = alignment;
    // Only TTF has a vertical alignment; for a bitmap label the value is just remembered.
    if (auto* t = TTFpointer()) t->setVerticalAlignment(alignment);
    updateContent();
}

void GameLabel::setAnchorPoint(const engine::Vec2& anchor) {
    // Before init has created the inner label, the node's own anchor is set. Afterwards that one
    // stays untouched and only the text shifts around the node's position.
    if (label_ == nullptr) {
        engine::Node::setAnchorPoint(anchor);
        return;
    }
    label_->setAnchorPoint(anchor);
    // The outline's position depends on the anchor, so it has to be placed again.
    updateContent();
}

const engine::Vec2& GameLabel::getTextAnchorPoint() const {
    return label_ != nullptr ? label_->getAnchorPoint() : getAnchorPoint();
}

void GameLabel::updateContent() {
    if (label_ == nullptr) return;
    // A render texture cannot change its size, so an outline made for the old text size is removed
    // here and drawOutline creates a fitting one. The pointer is cleared because removeChild may
    // destroy the node.
    if (label_->getContentSize() != getContentSize()) {
        setContentSize(label_->getContentSize());
        if (outline_ != nullptr) {
            removeChild(outline_, true);
            outline_ = nullptr;
        }
    }
    drawOutline();
}

void GameLabel::drawOutline() {
    engine::LabelTTF* ttf = TTFpointer();
    if (type_ != GameLabel_TTF || ttf == nullptr || ttf->getTexture() == nullptr || outlineWidth_ <= 0.0f)
        return;
    const engine::Size size = ttf->getContentSize();
    // The outline sticks out on both sides: text of 100 x 30 with a width of 2 needs a picture of
    // 104 x 34.
    const float w = size.width + 2 * outlineWidth_;
    const float h = size.height + 2 * outlineWidth_;
    if (w < 1.0f || h < 1.0f) return;
    if (outline_ == nullptr) {
        outline_ =
            engine::RenderTexture::create(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
        if (outline_ == nullptr) return;
    }
    // The text's picture, black, stamped around the centre in 15-degree steps.
    engine::RefPtr<engine::Sprite> stamp = engine::Sprite::createWithTexture(
        ttf->getTexture(), ttf->getTextureRect(), ttf->isTextureRectRotated());
    if (!stamp) return;
    // The stamp takes over the flip of the text's sprite so that both show the glyphs the same way
    // up.
    stamp->setFlipY(ttf->isFlipY());
    stamp->setColor(engine::Color3B::BLACK);
    stamp->setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    const engine::Size target = outline_->getContentSize();
    // Clearing to transparent wipes the previous outline, since the same target is drawn into
    // again while the size is unchanged.
    outline_->beginWithClear(0, 0, 0, 0);
    for (int degrees = 0; degrees < 360; degrees += 15) {
        // Converts degrees to radians. The 24 stamps lie on a circle of radius outlineWidth_: 0
        // degrees shifts the text up by that width, 90 degrees to the right.
        const float a = degrees * 0.017453292f;
        stamp->setPosition(target.width / 2 + std::sin(a) * outlineWidth_,
                           target.height / 2 + std::cos(a) * outlineWidth_);
        stamp->visit();
    }
    outline_->end();
    outline_->getSprite()->setOpacity(opacity_);
    // Centred under the text, wherever its anchor puts it.
    const engine::Vec2 anchor = ttf->getAnchorPoint();
    // With anchor (0, 0) and text of 100 x 30 the shift is (50, 15), the middle of the text; with
    // a centred anchor it is zero.
    outline_->setPosition(ttf->getPosition() +
                          engine::Vec2((0.5f - anchor.x) * size.width, (0.5f - anchor.y) * size.height));
    // The outline's order -1 puts it behind the label, which has 0. A reused outline already has
    // its parent and must not be added twice.
    if (outline_->getParent() == nullptr) addChild(outline_, -1);
}
