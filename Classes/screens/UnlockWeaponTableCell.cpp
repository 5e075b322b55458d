#include "screens/UnlockWeaponTableCell.h"

#include "engine/core/CreateHelper.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Sprite.h"
#include "progress/GameStorageManager.h"
#include "ui/UiKit.h"
#include "ui/UnlockMenuItem.h"

namespace {
constexpr const char* kModule = "UnlockWeaponTableCell";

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
        showHaveYet(1.0f, 0.2f);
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

bool UnlockWeaponTableCell::takesLock() const {
    // The first step is free; an unlocked step has no lock.
    return !unlocked_ && getCellID() > 1;
}

void UnlockWeaponTableCell::removeLockIcon() {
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
