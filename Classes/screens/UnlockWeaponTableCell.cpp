#include <algorithm>

#include "screens/UnlockWeaponTableCell.h"

#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Sprite.h"
#include "progress/GameStorageManager.h"
#include "screens/ScreenKit.h"
#include "screens/UnlockLock.h"
#include "ui/UiKit.h"
#include "ui/UnlockMenuItem.h"

namespace {
constexpr const char* kModule = "UnlockWeaponTableCell";
constexpr const char* kNumberFont = "UIElement/Font/Font_ShopNumber.fnt";

const char* plantFrame(int type) {
    switch (type) {
        case 1:
            return "dasuan_wait1.png";
        case 2:
            return "caomei_wait1.png";
        case 3:
            return "xrz_wait1.png";
        case 4:
            return "luobo_wait1.png";
        case 5:
            return "xigua_wait1.png";
        // The sixth plant carries the table's highest steps.
        case 6:
            return "wandou_wait1.png";
        default:
            return nullptr;
    }
}

// A picture with a number after it, centred on `x`.
// A word picture with a number after it, centred on the row's origin; the picture is scaled to
// at most 80 points wide so that the row fits the cell.
engine::Node* pictureAndNumber(const char* picture, const std::string& number, float digitScale = 0.55f) {
    engine::Node* row = engine::Node::create();
    engine::Sprite* label = UiKit::sprite(picture, kModule);
    engine::LabelBMFont* digits = ScreenKit::bmf(number, kNumberFont, digitScale);
    if (!label || !digits) return nullptr;
    const float labelScale =
        std::min(0.6f, UiKit::points(80) / std::max(1.0f, label->getContentSize().width));
    label->setScale(labelScale);
    const float w1 = label->getContentSize().width * labelScale,
                w2 = digits->getContentSize().width * digitScale;
    label->setPosition(engine::Vec2(-(w1 + w2 + 6) / 2 + w1 / 2, 0));
    digits->setPosition(engine::Vec2((w1 + w2 + 6) / 2 - w2 / 2, 0));
    row->addChild(label);
    row->addChild(digits);
    return row;
}
}  // namespace

UnlockWeaponTableCell* UnlockWeaponTableCell::create(int cellId, float cellHeight, int plantType, int mani,
                                                     int level, int crystals) {
    auto* cell = new UnlockWeaponTableCell();
    if (cell->init(cellId, cellHeight, plantType, mani, level, crystals)) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

bool UnlockWeaponTableCell::init(int cellId, float cellHeight, int plantType, int mani, int level,
                                 int crystals) {
    const char* plant = plantFrame(plantType);
    if (!plant) return false;
    engine::Sprite* box = UiKit::sprite("Shop_CellBox_Plant.png", kModule);
    engine::Sprite* pressed = UiKit::sprite("Shop_CellBox_Plant.png", kModule);
    if (!box || !pressed) return false;
    if (!WindowsAHorizontalTableCell::init(engine::Size(box->getContentSize().width, cellHeight)))
        return false;
    setCellID(cellId);
    mani_ = mani;
    level_ = level;
    crystals_ = crystals;
    pressed->setColor(engine::Color3B(255, 230, 170));
    UnlockMenuItem* item = addCellButton(box, pressed, "unlock.weapon." + std::to_string(cellId));
    if (!item) return false;
    const engine::Size face = item->getContentSize();
    engine::Sprite* plantSprite = UiKit::sprite(plant, kModule);
    if (!plantSprite) return false;
    plantSprite->setScale(0.8f);
    plantSprite->setPosition(engine::Vec2(face.width / 2, face.height * 0.6f));
    item->addChild(plantSprite, 1);
    if (engine::Node* times =
            pictureAndNumber("UnlockWeaponLayer_Image_Label_WeaponTimes.png", std::to_string(mani), 0.6f)) {
        times->setPosition(engine::Vec2(face.width / 2, face.height * 0.88f));
        item->addChild(times, 2);
    }
    unlocked_ = static_cast<int>(
                    GameStorageManager::getInstance()->getGlobalCurPlayerSceneUnlockWeaponMani()) >= mani;
    if (unlocked_) {
        showUnlocked();
    } else {
        prices_ = engine::Node::create();
        if (engine::Node* levelRow =
                pictureAndNumber("ImageLabel_UnlockLevel.png", std::to_string(level), 0.55f)) {
            levelRow->setPosition(engine::Vec2(face.width / 2, face.height * 0.26f));
            prices_->addChild(levelRow);
        }
        if (engine::Node* crystalRow =
                pictureAndNumber("ImageLabel_NeedCrystals.png", std::to_string(crystals), 0.55f)) {
            crystalRow->setPosition(engine::Vec2(face.width / 2, face.height * 0.13f));
            prices_->addChild(crystalRow);
        }
        item->addChild(prices_, 2);
        if (cellId > 1) updateLockIcon();
    }
    scheduleUpdate();
    return true;
}

bool UnlockWeaponTableCell::isAffordable() const {
    const GameStorageManager* storage = GameStorageManager::getInstance();
    return static_cast<int>(storage->getGlobalCurPlayerLevel()) >= level_ &&
           static_cast<int>(storage->getGlobalCurPlayerCrystals()) >= crystals_;
}

void UnlockWeaponTableCell::updateLockIcon() {
    if (unlocked_ || getCellID() <= 1) return;
    if (lock_) lock_->removeFromParent();
    lock_ = UnlockLock::create(isAffordable());
    if (!lock_) return;
    lock_->setPosition(engine::Vec2(getContentSize().width / 2, getContentSize().height / 2));
    addChild(lock_, 5);
}

void UnlockWeaponTableCell::showUnlocked() {
    if (prices_) prices_->removeFromParent();
    prices_ = nullptr;
    if (engine::Sprite* have = UiKit::sprite("ImageLabel_HaveYet.png", kModule)) {
        have->setPosition(engine::Vec2(getContentSize().width / 2, getContentSize().height * 0.2f));
        addChild(have, 4);
    }
}

void UnlockWeaponTableCell::removeLockIcon() {
    unlocked_ = true;
    if (lock_) {
        // The falling lock leaves the cell's clip, so it falls over the window.
        UnlockLock::fall(lock_);
        lock_ = nullptr;
    }
    showUnlocked();
}

void UnlockWeaponTableCell::update(float dt) {
    const GameStorageManager* storage = GameStorageManager::getInstance();
    dataBuffer.clear();
    dataBuffer << storage->getGlobalCurPlayerCrystals() << storage->getGlobalCurPlayerSceneUnlockWeaponMani()
               << storage->getGlobalCurPlayerLevel();
    WindowsAHorizontalTableCell::update(dt);
}

void UnlockWeaponTableCell::reload() {
    if (lock_) updateLockIcon();
}

std::string UnlockWeaponTableCell::describe() const {
    std::string text = "x" + std::to_string(mani_) + ": ";
    if (unlocked_) return text + "unlocked";
    text += "level " + std::to_string(level_) + ", " + std::to_string(crystals_) + " crystals";
    if (lock_) text += isAffordable() ? " (can unlock)" : " (locked)";
    return text;
}
