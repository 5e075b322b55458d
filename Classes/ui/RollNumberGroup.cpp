#include "ui/RollNumberGroup.h"

#include <cstdint>
#include <vector>

#include "app/GameLayerBase.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/draw/Image.h"
#include "engine/draw/SpriteBatchNode.h"
#include "engine/draw/Texture2D.h"
#include "engine/draw/TextureCache.h"

namespace {
// A transparent stand-in of the strip's size, so that a missing picture blanks the digits instead
// of losing the balance display.
engine::Texture2D* blankStrip() {
    engine::Image* image =
        engine::Image::createWithRawData(std::vector<std::uint8_t>(19 * 308 * 4, 0), 19, 308);
    return image != nullptr ? engine::Texture2D::createWithImage(image) : nullptr;
}
}  // namespace

RollNumberGroup* RollNumberGroup::createWithFatherLayer(GameLayerBase* father, int digitCount) {
    if (father == nullptr) return nullptr;
    return engine::createWith<RollNumberGroup>(
        [&](RollNumberGroup& group) { return group.initWithFatherLayer(father, digitCount); });
}

RollNumberGroup::~RollNumberGroup() = default;

bool RollNumberGroup::initWithFatherLayer(GameLayerBase* father, int digitCount) {
    if (father == nullptr || digitCount < 0) return false;
    father_ = father;
    engine::Texture2D* strip = engine::TextureCache::getInstance()->addImage(RollNumber::kStripFile);
    if (strip == nullptr) {
        engine::log(
            engine::LogLevel::Error, "RollNumberGroup",
            "the digit strip %s is missing: the balance digits stay blank; check the packaged resources",
            RollNumber::kStripFile);
        strip = blankStrip();
    }
    batch_ = engine::SpriteBatchNode::createWithTexture(strip, engine::SpriteBatchNode::DEFAULT_CAPACITY);
    if (!batch_) return false;
    father->addChild(batch_.get(), kBatchZOrder, kBatchTag);

    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    const float n = static_cast<float>(digitCount);
    // Neighbouring digits overlap by 4 pixels, hence a step of 15 for a 19-pixel glyph. Three
    // digits take 57 - 8 = 49 pixels, divided by the content scale to get points.
    batch_->setContentSize(engine::Size((19.0f * n - 4.0f * (n - 1.0f)) / scale, 22.0f / scale));
    digits_.clear();
    for (int i = 0; i < digitCount; ++i) {
        RollNumber* digit = RollNumber::createWithStrip(strip);
        if (digit == nullptr) return false;
        // Index 0 is the units digit at x = 0 and higher places go left, at -15, -30 and so on.
        // setValue relies on this order.
        digit->setPosition(engine::Vec2(-15.0f * static_cast<float>(i) / scale, 0.0f));
        batch_->addChild(digit);
        digits_.emplace_back(digit);
    }
    return true;
}

// One direction serves the whole row: from 19 to 20 both digits scroll up, although the units go
// from 9 to 0. Places beyond the row's length are dropped, so 1234 in three digits shows 234.
void RollNumberGroup::setValue(unsigned value) {
    if (value == value_) return;
    const bool up = value_ < value;
    value_ = value;
    unsigned rest = value;
    for (size_t i = 0; i < digits_.size(); ++i) {
        RollNumber* digit = digits_[i].get();
        const int d = static_cast<int>(rest % 10);
        if (d != digit->getNumber()) digit->setNumber(d, up);
        // Tested before the division, while rest still holds this place and those above it. For
        // 305 in four digits rest runs 305, 30, 3, 0: the inner zero stays visible and the fourth
        // digit is hidden. The units digit is exempt so that 0 can be seen.
        if (i > 0) digit->setVisible(rest != 0);
        rest /= 10;
    }
}

// Swaps the reference only: the existing digits stay children of the previous batch, and the new
// one is not added to the father here.
void RollNumberGroup::setBatchNode(engine::SpriteBatchNode* batch) {
    batch_ = batch;
}

void RollNumberGroup::setPosition(const engine::Vec2& position) {
    if (batch_) batch_->setPosition(position);
}

engine::Vec2 RollNumberGroup::getRollNumberGroupPosition() const {
    return batch_ ? batch_->getPosition() : engine::Vec2::ZERO;
}

engine::Size RollNumberGroup::getRollNumberGroupContentSize() const {
    return batch_ ? batch_->getContentSize() : engine::Size::ZERO;
}

void RollNumberGroup::setVisible(bool visible) {
    if (batch_) batch_->setVisible(visible);
}

int RollNumberGroup::getZorder() const {
    return batch_ ? batch_->getZOrder() : 0;
}

// With a parent the change goes through reorderChild, so that the parent knows its children need
// sorting again; without one there is only a value to store.
void RollNumberGroup::setZorder(int zOrder) {
    if (batch_ && batch_->getParent() != nullptr)
        batch_->getParent()->reorderChild(batch_.get(), zOrder);
    else if (batch_)
        batch_->setZOrder(zOrder);
}

void RollNumberGroup::setScaleX(float scale) {
    scaleX_ = scale;
    if (batch_) batch_->setScaleX(scale);
}

void RollNumberGroup::setScaleY(float scale) {
    scaleY_ = scale;
    if (batch_) batch_->setScaleY(scale);
}

void RollNumberGroup::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void RollNumberGroup::setScale(float scale) {
    scale_ = scale;
    if (batch_) batch_->setScale(scale);
}
