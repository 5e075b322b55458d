#include "ui/StrokeLabelTTF.h"

#include <cmath>

#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/RenderTexture.h"
#include "engine/draw/Sprite.h"

namespace {
// getString returns a reference, so the case without a label needs a string that outlives the
// call.
const std::string kEmpty;
}

StrokeLabelTTF* StrokeLabelTTF::create(const std::string& text, const std::string& font, float fontSize,
                                       float outlineWidth, const engine::Color3B& outlineColor,
                                       engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment) {
    return engine::createWith<StrokeLabelTTF>([&](StrokeLabelTTF& label) {
        return label.initWithString(text, font, fontSize, outlineWidth, outlineColor, hAlignment, vAlignment);
    });
}

StrokeLabelTTF::~StrokeLabelTTF() = default;

bool StrokeLabelTTF::initWithString(const std::string& text, const std::string& font, float fontSize,
                                    float outlineWidth, const engine::Color3B& outlineColor,
                                    engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment) {
    if (!engine::Node::init()) return false;
    label_ = engine::LabelTTF::create(text, font, fontSize, engine::Size::ZERO, hAlignment, vAlignment);
    if (!label_) return false;
    outlineWidth_ = outlineWidth;
    outlineColor_ = outlineColor;
    updateStroke();
    return true;
}

const std::string& StrokeLabelTTF::getString() const {
    return label_ ? label_->getString() : kEmpty;
}

void StrokeLabelTTF::setString(const std::string& text) {
    if (!label_) {
        engine::log(engine::LogLevel::Error, "StrokeLabelTTF",
                    "ERROR: LabelTTFStroke::setString m_label = NULL");
        return;
    }
    // Baking redraws the label many times, so unchanged text stops here; setColor does the same
    // for an unchanged colour.
    if (label_->getString() == text) return;
    label_->setString(text);
    updateStroke();
}

void StrokeLabelTTF::setColor(const engine::Color3B& color) {
    if (!label_) {
        engine::log(engine::LogLevel::Error, "StrokeLabelTTF",
                    "ERROR: LabelTTFStroke::setColor m_label = NULL");
        return;
    }
    if (label_->getColor() == color) return;
    label_->setColor(color);
    updateStroke();
}

// The anchor is kept for the baked sprite and not passed to the node itself. There is no check for
// an equal value, so each call bakes again if there is a label.
void StrokeLabelTTF::setAnchorPoint(const engine::Vec2& anchor) {
    anchor_ = anchor;
    updateStroke();
}

void StrokeLabelTTF::updateStroke() {
    // The old sprite goes first, so if a later step fails the widget shows nothing rather than
    // outdated text.
    if (result_ != nullptr) {
        removeChild(result_, true);
        result_ = nullptr;
    }
    if (!label_) return;
    const engine::Size size = label_->getContentSize();
    // The outline needs its width on both sides: a 100 x 20 label with width 2 gets a 104 x 24
    // target. Fractions are cut off, and a size of zero or less creates no target.
    const int w = static_cast<int>(size.width + 2 * outlineWidth_);
    const int h = static_cast<int>(size.height + 2 * outlineWidth_);
    engine::RenderTexture* target = w > 0 && h > 0 ? engine::RenderTexture::create(w, h) : nullptr;
    if (target == nullptr) {
        engine::log(engine::LogLevel::Warn, "StrokeLabelTTF", "create render textur failed !!!!");
        return;
    }
    engine::RefPtr<engine::RenderTexture> keep(target);
    ++builds_;
    // The label's own colour and blending are saved because the outline pass overwrites them.
    // setColor compares against the label's colour, so it must be back in place afterwards.
    const engine::Color3B color = label_->getColor();
    const engine::BlendFunc blend = label_->getBlendFunc();
    label_->setColor(outlineColor_);
    // Plain alpha blending: an additive stamp leaves the target's alpha empty on renderers
    // without separate alpha factors, and the outline would not show.
    label_->setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    label_->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    target->beginWithClear(0, 0, 0, 0);
    // Stamps the label 24 times in the outline colour, every 15 degrees on a circle of the
    // outline's radius. With width 2, 0 degrees shifts it by (0, 2) and 90 degrees by (2, 0).
    for (int degrees = 0; degrees < 360; degrees += 15) {
        const float a = degrees * 0.017453292f;
        label_->setPosition(w / 2.0f + std::sin(a) * outlineWidth_, h / 2.0f + std::cos(a) * outlineWidth_);
        label_->visit();
    }
    label_->setColor(color);
    label_->setBlendFunc(blend);
    // The text in its own colour goes last and in the middle, covering the inside of the stamps
    // and leaving only the rim.
    label_->setPosition(w / 2.0f, h / 2.0f);
    label_->visit();
    target->end();
    engine::Texture2D* texture = target->getTexture();
    texture->setAliasTexParameters();
    result_ = engine::Sprite::createWithTexture(texture);
    if (result_ == nullptr) return;
    // The render target's rows are upside down compared with an ordinary picture, so the sprite is
    // flipped.
    result_->setFlipY(true);
    // Alpha blending onto a cleared target has already multiplied the colours by their alpha;
    // multiplying again would darken the soft edges.
    result_->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    result_->setAnchorPoint(anchor_);
    result_->setPosition(0, 0);
    // The node takes the size of the baked picture, outline included.
    setContentSize(result_->getContentSize());
    addChild(result_);
}
