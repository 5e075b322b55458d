#include "screens/UnlockTableCell.h"

#include <algorithm>

#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Sprite.h"
#include "progress/GameStorageManager.h"
#include "screens/ScreenKit.h"
#include "screens/UnlockLock.h"
#include "ui/UiKit.h"
#include "ui/UnlockMenuItem.h"

namespace {
constexpr const char* kModule = "UnlockTableCell";
constexpr const char* kNumberFont = "UIElement/Font/Font_ShopNumber.fnt";
}  // namespace

engine::Node* UnlockTableCell::pictureAndNumber(const char* picture, const std::string& number,
                                                float digitScale) {
    engine::Sprite* label = UiKit::sprite(picture, kModule);
    engine::LabelBMFont* digits = ScreenKit::bmf(number, kNumberFont, digitScale);
    if (!label || !digits) return nullptr;
    engine::Node* row = engine::Node::create();
    // The scale is at most 0.6: with 80 points equal to 80 units, a picture 200 wide gets 0.4 and
    // one 100 wide gets 0.6. The lower bound of 1 keeps a zero width from dividing.
    const float labelScale =
        std::min(0.6f, UiKit::points(80) / std::max(1.0f, label->getContentSize().width));
    label->setScale(labelScale);
    const float w1 = label->getContentSize().width * labelScale,
                w2 = digits->getContentSize().width * digitScale;
    // Both parts are placed by their centres, 6 units apart. For w1 = 60 and w2 = 34 the row is
    // 100 wide, so the centres are -20 and 33.
    label->setPosition(engine::Vec2(-(w1 + w2 + 6) / 2 + w1 / 2, 0));
    digits->setPosition(engine::Vec2((w1 + w2 + 6) / 2 - w2 / 2, 0));
    row->addChild(label);
    row->addChild(digits);
    return row;
}

void UnlockTableCell::updateLockIcon() {
    if (!takesLock()) return;
    // The affordable state is given to the lock at creation, so a change of state needs a new
    // node.
    if (lock_) lock_->removeFromParent();
    lock_ = UnlockLock::create(isAffordable());
    if (!lock_) return;
    lock_->setPosition(engine::Vec2(getContentSize().width / 2, getContentSize().height * lockHeightShare_));
    addChild(lock_, 5);
}

void UnlockTableCell::dropLock(bool animated) {
    if (!lock_) return;
    if (animated) {
        // The falling lock leaves the cell's clip, so it falls over the window.
        UnlockLock::fall(lock_);
    } else {
        lock_->removeFromParent();
    }
    // From here hasLock() is false, even while the old lock still falls, and reload() makes no new
    // one.
    lock_ = nullptr;
}

void UnlockTableCell::showHaveYet(float scale, float heightShare) {
    if (prices_) prices_->removeFromParent();
    prices_ = nullptr;
    if (engine::Sprite* have = UiKit::sprite("ImageLabel_HaveYet.png", kModule)) {
        // The words lie on the cell's face, as its own label, and fit inside it with a margin.
        engine::Node* face = getCellButton();
        const engine::Size area = face ? face->getContentSize() : getContentSize();
        const float room = area.width - UiKit::points(24);
        const float width = have->getContentSize().width;
        have->setScale(width > 0 && room > 0 ? std::min(scale, room / width) : scale);
        have->setPosition(engine::Vec2(area.width / 2, area.height * heightShare));
        if (face)
            face->addChild(have, 4);
        else
            addChild(have, 4);
    }
}

void UnlockTableCell::update(float dt) {
    // The lock follows every balance it depends on.
    const GameStorageManager* storage = GameStorageManager::getInstance();
    dataBuffer.clear();
    dataBuffer << storage->getGlobalCurPlayerCrystals() << storage->getGlobalCurPlayerSceneUnlockWeaponMani()
               << storage->getGlobalCurPlayerLevel();
    WindowsAHorizontalTableCell::update(dt);
}

void UnlockTableCell::reload() {
    if (lock_) updateLockIcon();
}
