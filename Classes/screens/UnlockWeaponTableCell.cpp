#include "screens/UnlockWeaponTableCell.h"

#include <algorithm>

#include "engine/core/CreateHelper.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Sprite.h"
#include "progress/GameStorageManager.h"
#include "ui/SpriteNum.h"
#include "ui/UiKit.h"
#include "ui/UnlockMenuItem.h"

namespace {
constexpr const char* kModule = "UnlockWeaponTableCell";

// Gives the picture for a plant type from 1 to 6. Another type gives null, which makes init() and
// therefore create() fail.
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

}  // namespace

UnlockWeaponTableCell* UnlockWeaponTableCell::create(int cellId, float cellHeight, int plantType, int mani,
                                                     int level, int crystals) {
    return engine::createWith<UnlockWeaponTableCell>([&](UnlockWeaponTableCell& cell) {
        return cell.init(cellId, cellHeight, plantType, mani, level, crystals);
    });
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
    // The plant stands between the title row and the price rows, clear of both.
    plantSprite->setScale(0.74f);
    plantSprite->setPosition(engine::Vec2(face.width / 2, face.height * 0.57f));
    lockHeightShare_ = 0.57f;  // the lock hangs on the plant, above the price rows
    item->addChild(plantSprite, 1);
    if (engine::Node* times = getWeaponTimesNode(mani)) {
        times->setPosition(engine::Vec2(face.width / 2, face.height * 0.88f));
        item->addChild(times, 2);
    }
    unlocked_ = static_cast<int>(
                    GameStorageManager::getInstance()->getGlobalCurPlayerSceneUnlockWeaponMani()) >= mani;
    if (unlocked_) {
        showHaveYet(1.0f, 0.2f);
    } else {
        prices_ = engine::Node::create();
        if (engine::Node* levelRow = getNeedLevelNode(level)) {
            levelRow->setPosition(engine::Vec2(face.width / 2, face.height * 0.26f));
            prices_->addChild(levelRow);
        }
        if (engine::Node* crystalRow = getNeedCrystalsNode(crystals)) {
            crystalRow->setPosition(engine::Vec2(face.width / 2, face.height * 0.13f));
            prices_->addChild(crystalRow);
        }
        item->addChild(prices_, 2);
        if (cellId > 1) updateLockIcon();
    }
    scheduleUpdate();
    return true;
}

engine::Node* UnlockWeaponTableCell::getWeaponTimesNode(int mani) {
    engine::Sprite* label = UiKit::sprite("UnlockWeaponLayer_Image_Label_WeaponTimes.png", kModule);
    // The label says "x" already, so the digits go without it.
    SpriteNum* digits = SpriteNum::createLightPurple(mani, 0);
    if (label == nullptr || digits == nullptr) return nullptr;
    const float labelScale =
        std::min(0.6f, UiKit::points(90) / std::max(1.0f, label->getContentSize().width));
    label->setScale(labelScale);
    constexpr float kDigitScale = 0.7f;
    digits->setScale(kDigitScale);
    const float w1 = label->getContentSize().width * labelScale;
    const float w2 = digits->getContentSize().width * kDigitScale;
    const float gap = UiKit::points(4);
    engine::Node* row = engine::Node::create();
    label->setPosition(engine::Vec2(-(w1 + w2 + gap) / 2 + w1 / 2, 0));
    digits->setPosition(engine::Vec2((w1 + w2 + gap) / 2 - w2 / 2, 0));
    row->addChild(label);
    row->addChild(digits);
    return row;
}

engine::Node* UnlockWeaponTableCell::getNeedLevelNode(int level) {
    return pictureAndNumber("ImageLabel_UnlockLevel.png", std::to_string(level), 0.55f);
}

engine::Node* UnlockWeaponTableCell::getNeedCrystalsNode(int crystals) {
    return pictureAndNumber("ImageLabel_NeedCrystals.png", std::to_string(crystals), 0.55f);
}

bool UnlockWeaponTableCell::isAffordable() const {
    const GameStorageManager* storage = GameStorageManager::getInstance();
    // Both needs must be met: for level 10 and 30 crystals, a player at level 12 with 20 crystals
    // falls short.
    return static_cast<int>(storage->getGlobalCurPlayerLevel()) >= level_ &&
           static_cast<int>(storage->getGlobalCurPlayerCrystals()) >= crystals_;
}

bool UnlockWeaponTableCell::takesLock() const {
    // The first step is free; an unlocked step has no lock.
    return !unlocked_ && getCellID() > 1;
}

void UnlockWeaponTableCell::removeLockIcon() {
    // Set first, so that takesLock() is already false and no later refresh can bring the lock
    // back.
    unlocked_ = true;
    dropLock(true);
    showHaveYet(1.0f, 0.2f);
}

std::string UnlockWeaponTableCell::describe() const {
    std::string text = std::string("x").append(std::to_string(mani_)).append(": ");
    if (unlocked_) return text + "unlocked";
    text += "level " + std::to_string(level_) + ", " + std::to_string(crystals_) + " crystals";
    if (hasLock()) text += isAffordable() ? " (can unlock)" : " (locked)";
    return text;
}
