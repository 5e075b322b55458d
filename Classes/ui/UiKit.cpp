#include "ui/UiKit.h"

#include <algorithm>

#include "app/FitScene.h"
#include "effects/SoundManager.h"
#include "engine/core/CallFuncND.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "ui/StrokeLabelTTF.h"

namespace {
// The local static is built on first use and stays empty until a function is installed; releasing
// the key before that does nothing.
std::function<void()>& backKeyReleaser() {
    static std::function<void()> releaser;
    return releaser;
}

struct PlacedText {
    float x, y;
    std::string text;
};

// An invisible node ends the walk for its whole subtree. Each text is placed by its top left
// corner in world space, so labels under different parents can be compared.
void gatherTexts(const engine::Node* node, std::vector<PlacedText>& out) {
    if (!node->isVisible()) return;
    std::string text;
    if (auto* ttf = dynamic_cast<const engine::LabelTTF*>(node))
        text = ttf->getString();
    else if (auto* bmf = dynamic_cast<const engine::LabelBMFont*>(node))
        text = bmf->getString();
    else if (auto* stroke = dynamic_cast<const StrokeLabelTTF*>(node))
        text = stroke->getString();
    if (!text.empty()) {
        const engine::Vec2 world = node->convertToWorldSpace(engine::Vec2(0, node->getContentSize().height));
        out.push_back({world.x, world.y, text});
    }
    // A bitmap label's characters are sprites, not texts of their own.
    if (dynamic_cast<const engine::LabelBMFont*>(node) != nullptr) return;
    for (const engine::Node* child : node->getChildren()) gatherTexts(child, out);
}
}  // namespace

float UiKit::points(float designPoints) {
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    // At a scale factor of 2, 738 design points become 369; a factor of 0 or less leaves the
    // number as it is.
    return scale > 0.0f ? designPoints / scale : designPoints;
}

engine::Size UiKit::designSize() {
    const engine::Size fitted = FitScene::instance()->getDesginSize();
    if (fitted.width >= 1.0f && fitted.height >= 1.0f) return fitted;
    return engine::Director::getInstance()->getWinSize();
}

engine::Sprite* UiKit::sprite(const std::string& name, const char* who) {
    if (name.empty()) {
        engine::log(engine::LogLevel::Warn, who, "no picture named: an empty picture name was given");
        return nullptr;
    }
    if (engine::SpriteFrameCache::getInstance()->spriteFrameByName(name) != nullptr)
        return engine::Sprite::createWithSpriteFrameName(name);
    // Only a name with a slash is tried as a file, so a frame name whose sheet is not loaded goes
    // straight to the warning.
    if (name.find('/') != std::string::npos && engine::FileUtils::getInstance()->isFileExist(name)) {
        if (engine::Sprite* picture = engine::Sprite::create(name)) return picture;
    }
    engine::log(engine::LogLevel::Warn, who,
                "picture \"%s\" is missing: load its sprite sheet (or package the file) before opening this",
                name.c_str());
    return nullptr;
}

void UiKit::playEffect(SoundEffectType soundEffect) {
    SoundManager::getInstance()->PlaySoundEffect(soundEffect, false);
}

void UiKit::fitOnPlate(engine::Node* word, float plateWidth, float rim) {
    const float room = plateWidth - points(rim);
    const float width = word->getContentSize().width * word->getScaleX();
    if (room > 0.0f && width > room) word->setScale(word->getScale() * room / width);
}

void UiKit::runCallback(engine::CallFuncND* callback, engine::Node* target) {
    if (callback == nullptr) return;
    // Holds the action through the call, since the function it runs may drop the last other
    // reference. The target has to be set before update, which fires the action.
    engine::RefPtr<engine::CallFuncND> keep(callback);
    callback->startWithTarget(target);
    callback->update(1.0f);
}

void UiKit::setBackKeyReleaser(std::function<void()> releaser) {
    backKeyReleaser() = std::move(releaser);
}

void UiKit::releaseBackKey() {
    if (backKeyReleaser()) backKeyReleaser()();
}

std::vector<std::string> UiKit::collectTexts(const engine::Node* root) {
    std::vector<PlacedText> placed;
    if (root != nullptr) gatherTexts(root, placed);
    std::stable_sort(placed.begin(), placed.end(), [](const PlacedText& a, const PlacedText& b) {
        if (a.y - b.y > 2.0f || b.y - a.y > 2.0f) return a.y > b.y;
        return a.x < b.x;
    });
    std::vector<std::string> texts;
    for (PlacedText& p : placed) texts.push_back(std::move(p.text));
    return texts;
}
