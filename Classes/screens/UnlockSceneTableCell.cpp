#include "screens/UnlockSceneTableCell.h"

#include <algorithm>

#include "data/GameConfigLoad.h"
#include "engine/core/CreateHelper.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Sprite.h"
#include "progress/GameStorageManager.h"
#include "screens/SceneArt.h"
#include "ui/UiKit.h"
#include "ui/UnlockMenuItem.h"

namespace {
constexpr const char* kModule = "UnlockSceneTableCell";

// Scenes 1 and 11 need no unlock. The range check comes before the array is read, since the id
// minus 1 is the index; a time of 0 means locked.
bool sceneOpen(int sceneId) {
    if (sceneId == 1 || sceneId == 11) return true;
    if (sceneId < 1 || sceneId > kMaxSceneCount) return false;
    return GameStorageManager::getInstance()->getGlobalBufferSceneUnlockTimePoint()[sceneId - 1] != 0;
}

}  // namespace

UnlockSceneTableCell* UnlockSceneTableCell::create(int sceneId, float cellHeight) {
    return engine::createWith<UnlockSceneTableCell>(
        [&](UnlockSceneTableCell& cell) { return cell.init(sceneId, cellHeight); });
}

bool UnlockSceneTableCell::init(int sceneId, float cellHeight) {
    const auto scenes = GameConfigLoad::getInstance()->getSenceInfoVec();
    if (sceneId < 1 || sceneId > static_cast<int>(scenes.size())) return false;
    const SenceInfo& row = scenes[sceneId - 1];
    sceneId_ = sceneId;
    mani_ = row.maniNeeded;
    level_ = row.levelNeeded;
    crystals_ = row.crystalPrice;
    coins_ = row.unlockCoins;
    engine::Sprite* box = UiKit::sprite("WindowMenuContentBigBox.png", kModule);
    engine::Sprite* pressed = UiKit::sprite("WindowMenuContentBigBox.png", kModule);
    if (!box || !pressed) return false;
    const float scale = std::min(1.0f, (cellHeight - UiKit::points(10)) / box->getContentSize().height);
    if (!WindowsAHorizontalTableCell::init(engine::Size(box->getContentSize().width * scale, cellHeight)))
        return false;
    setCellID(sceneId);
    pressed->setColor(engine::Color3B(240, 230, 210));
    UnlockMenuItem* item = addCellButton(box, pressed, "unlock.scene." + std::to_string(sceneId));
    if (!item) return false;
    item->getParent()->setScale(scale);
    const engine::Size face = item->getContentSize();
    float lockShare = 0.62f;
    // From the top down, each below the one before: the scene's picture (its boss peeking in at its
    // lower right corner), the scene's name, then the price rows or "have yet".
    float below = face.height - UiKit::points(14);
    if (engine::Sprite* icon = UiKit::sprite(SceneArt::menuIcon(sceneId), kModule)) {
        const float height = icon->getContentSize().height;
        icon->setPosition(engine::Vec2(face.width / 2, below - height / 2));
        item->addChild(icon, 1);
        lockShare = (below - height / 2) / face.height;
        const engine::Rect picture = icon->getBoundingBox();
        below = picture.getMinY();
        const std::string boss = SceneArt::bossHalfBody(sceneId);
        if (engine::Sprite* bossSprite = boss.empty() ? nullptr : UiKit::sprite(boss, kModule)) {
            const float own = std::max(1.0f, bossSprite->getContentSize().height);
            bossSprite->setScale(std::min(0.45f, picture.size.height * 0.7f / own));
            bossSprite->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
            bossSprite->setPosition(engine::Vec2(picture.getMaxX() - UiKit::points(4), picture.getMinY()));
            item->addChild(bossSprite, 2);
        }
    }
    if (engine::LabelBMFont* name =
            engine::LabelBMFont::create(SceneArt::sceneName(sceneId), SceneArt::nameFont(sceneId))) {
        name->setScale(
            std::min(1.0f, (face.width - UiKit::points(12)) / std::max(1.0f, name->getContentSize().width)));
        const float height = name->getContentSize().height * name->getScaleY();
        name->setPosition(engine::Vec2(face.width / 2, below - UiKit::points(2) - height / 2));
        item->addChild(name, 3);
        below -= UiKit::points(2) + height;
    }
    lockHeightShare_ = lockShare;
    if (sceneOpen(sceneId)) {
        showHaveYet(0.8f, 0.18f);
    } else {
        prices_ = engine::Node::create();
        const std::pair<const char*, int> rows[] = {{"ImageLabel_WeaponTimes.png", mani_},
                                                    {"ImageLabel_UnlockLevel.png", level_},
                                                    {"ImageLabel_NeedCrystals.png", crystals_}};
        float y = below - UiKit::points(14);
        for (const auto& [picture, value] : rows) {
            if (engine::Node* line = pictureAndNumber(picture, std::to_string(value))) {
                line->setPosition(engine::Vec2(face.width / 2, y));
                prices_->addChild(line);
            }
            y -= UiKit::points(24);
        }
        item->addChild(prices_, 3);
        updateLockIcon();
    }
    scheduleUpdate();
    return true;
}

// The same three conditions that touchScene checks one by one; change them together, or the cell
// says it can be unlocked when a touch refuses.
bool UnlockSceneTableCell::isAffordable() const {
    const GameStorageManager* storage = GameStorageManager::getInstance();
    return static_cast<int>(storage->getGlobalCurPlayerSceneUnlockWeaponMani()) >= mani_ &&
           static_cast<int>(storage->getGlobalCurPlayerCrystals()) >= crystals_ &&
           static_cast<int>(storage->getGlobalCurPlayerLevel()) >= level_;
}

bool UnlockSceneTableCell::takesLock() const {
    // Scene 1 is always open; a scene with its unlock running is open too.
    return sceneId_ != 1 && !sceneOpen(sceneId_);
}

// The mark is placed as init places it for an open scene. unlock calls this before it stores the
// time, so sceneOpen still says locked here.
void UnlockSceneTableCell::removeLockState(bool animated) {
    dropLock(animated);
    showHaveYet(0.8f, 0.18f);
}

std::string UnlockSceneTableCell::describe() const {
    std::string text = "scene " + std::to_string(sceneId_) + " " + SceneArt::sceneName(sceneId_) + ": ";
    if (!hasLock()) return text + "open";
    text.append("x").append(std::to_string(mani_)).append(", level ").append(std::to_string(level_));
    text.append(", ").append(std::to_string(crystals_)).append(" crystals, ");
    text.append(std::to_string(coins_)).append(" coins");
    return text + (isAffordable() ? " (can unlock)" : " (locked)");
}
