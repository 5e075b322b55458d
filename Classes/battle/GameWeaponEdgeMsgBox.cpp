#include "battle/GameWeaponEdgeMsgBox.h"

#include <cstdio>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/EdgeMsgBoxManager.h"
#include "battle/GameScene.h"
#include "data/GameConfigLoad.h"
#include "data/GameStringManager.h"
#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItem.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/Animate.h"
#include "engine/draw/Animation.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"
#include "progress/GameStorageManager.h"
#include "ui/MsgContentBoardProvider.h"
#include "ui/ProgressBarControl.h"
#include "ui/UiKit.h"

namespace {
// Marks the 15 s hiding sequence started in reload or boxAppear, so that cancelAutoHide can stop
// it without touching the slides that run on the same node.
constexpr int kAutoHideTag = 901;
constexpr int kTitleTag = 20;

GameStorageManager* storage() {
    return GameStorageManager::getInstance();
}

engine::Sprite* picture(const std::string& name) {
    return UiKit::sprite(name, "GameWeaponEdgeMsgBox");
}
}  // namespace

GameWeaponEdgeMsgBox* GameWeaponEdgeMsgBox::create(GameScene* scene) {
    return engine::createWith<GameWeaponEdgeMsgBox>(
        [&](GameWeaponEdgeMsgBox& box) { return box.init(scene); });
}

// loadTarget comes before the views because they read crystalsNeeded, targetPlant and targetMani.
// A null battle, no step left or a missing board makes init fail.
bool GameWeaponEdgeMsgBox::init(GameScene* battle) {
    if (!GameLayerBase::init() || battle == nullptr) return false;
    scene = battle;
    if (!loadTarget() || !buildBoard()) return false;
    if (static_cast<int>(storage()->getGlobalCurPlayerCrystals()) < crystalsNeeded)
        showStateA();
    else
        showStateB();
    // A level that is too low does not stop the box from being built; reload asks for it to be
    // shown once the level is reached.
    wantShow = meetsNeeds();
    setTouchEnabled(true);
    return true;
}

// Walks from the stored position to the first step above the unlocked multiplier. With steps of 2,
// 3 and 5, an unlocked 3 and position 0, it passes 2 and 3, stores position 2 and targets 5. The
// walk goes forward and stops at the first larger value, so it counts on ascending steps.
bool GameWeaponEdgeMsgBox::loadTarget() {
    GameConfigLoad* config = GameConfigLoad::getInstance();
    const std::vector<ManiUnlockInfo>& steps = config->ManiUnlockVec;
    int position = config->getCurLockWeaponPosition();
    if (position < 0 || steps.empty()) return false;
    // The position follows what the record has unlocked already.
    const int unlocked = static_cast<int>(storage()->getGlobalCurPlayerSceneUnlockWeaponMani());
    while (position < static_cast<int>(steps.size()) && steps[position].mani <= unlocked) ++position;
    // The last index is stored here, not the size, so that the next call starts on an existing
    // step.
    if (position >= static_cast<int>(steps.size())) {
        config->setCurLockWeaponPosition(static_cast<int>(steps.size()) - 1);
        return false;
    }
    config->setCurLockWeaponPosition(position);
    const ManiUnlockInfo& step = steps[position];
    targetMani = step.mani;
    // targetPicture uses this value minus 1 as an index into five names, so 0 or 6 becomes 1 here.
    targetPlant = step.plantType >= 1 && step.plantType <= 5 ? step.plantType : 1;
    levelNeeded = step.levelNeeded;
    crystalsNeeded = step.crystalPrice;
    return true;
}

// Comparing with the last step is enough as long as the steps ascend. An empty list counts as
// finished, in line with loadTarget returning false for it.
bool GameWeaponEdgeMsgBox::finished() const {
    const auto& steps = GameConfigLoad::getInstance()->ManiUnlockVec;
    return steps.empty() ||
           static_cast<int>(storage()->getGlobalCurPlayerSceneUnlockWeaponMani()) >= steps.back().mani;
}

bool GameWeaponEdgeMsgBox::buildBoard() {
    const engine::Size size(UiKit::points(kWidth), UiKit::points(kHeight));
    engine::Scale9Sprite* board = MsgContentBoardProvider::getInstance()->getMsgBoard(MsgBoxBoard_B, size);
    if (board == nullptr) return false;
    // The size is taken from the finished board, since the slide distance and the layout of both
    // views are computed from getContentSize.
    setContentSize(board->getContentSize());
    board->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
    addChild(board, 0);
    return true;
}

std::string GameWeaponEdgeMsgBox::titleText() const {
    return GameStringManager::getInstance()->getStringByID(92);
}

engine::Node* GameWeaponEdgeMsgBox::targetPicture() {
    static const char* const kPlants[] = {"dasuan_wait1.png", "caomei_wait1.png", "xrz_wait1.png",
                                          "luobo_wait1.png", "xigua_wait1.png"};
    engine::Node* node = engine::Node::create();
    // One row, centred on the node: the plant, the multiplier label, then its value, each at its
    // own drawn width with a gap, so that none covers the next whatever the picture sizes.
    std::vector<engine::Node*> row;
    if (engine::Sprite* plant = picture(kPlants[targetPlant - 1])) {
        plant->setScale(0.3f);
        row.push_back(plant);
    }
    if (engine::Sprite* times = picture("ImageLabel_WeaponTimes.png")) {
        times->setScale(0.6f);
        row.push_back(times);
    }
    if (auto* value =
            engine::LabelBMFont::create(std::to_string(targetMani), "UIElement/Font/Font_Edge_Unlock.fnt"))
        row.push_back(value);
    const float gap = UiKit::points(6.0f);
    float width = 0.0f;
    for (engine::Node* part : row) width += part->getBoundingBox().size.width;
    width += gap * static_cast<float>(row.empty() ? 0 : row.size() - 1);
    // Narrower than the board with its margins: shrink the whole row rather than overflow.
    const float room = getContentSize().width - UiKit::points(16.0f);
    const float fit = width > room && width > 0.0f ? room / width : 1.0f;
    node->setScale(fit);
    float x = -width / 2.0f;
    for (engine::Node* part : row) {
        const float w = part->getBoundingBox().size.width;
        part->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        part->setPosition(x + w / 2.0f, 0);
        node->addChild(part);
        x += w + gap;
    }
    return node;
}

// Replaces the present view and lets reload fill in the bar and its text. As reload compares the
// crystals once more, this call can end in state B.
void GameWeaponEdgeMsgBox::showStateA() {
    state = kStateA;
    if (content != nullptr) content->removeFromParent();
    content = engine::Node::create();
    content->setContentSize(getContentSize());
    addChild(content, 1);
    const engine::Size size = getContentSize();
    if (auto* title = engine::LabelBMFont::create(titleText(), "UIElement/Font/Font_EdgeBox.fnt")) {
        title->setScale(0.72f);
        title->setPosition(size.width / 2.0f, size.height - UiKit::points(22.0f));
        content->addChild(title, 1, kTitleTag);
    }
    if (engine::Node* target = targetPicture()) {
        target->setPosition(size.width / 2.0f, size.height * 0.62f);
        content->addChild(target, 1);
    }
    if (engine::Sprite* crystal = picture("UIElement/UIpng/Crystals.png")) {
        crystal->setScale(0.75f);
        crystal->setPosition(size.width * 0.25f, size.height * 0.36f);
        content->addChild(crystal, 1);
    }
    if (engine::Sprite* need = picture("ImageLabel_NeedCrystals.png")) {
        need->setScale(0.75f);
        need->setPosition(size.width * 0.62f, size.height * 0.36f);
        content->addChild(need, 1);
    }
    engine::Sprite* track = picture("VolumeSliderBackground.png");
    engine::Sprite* fill = picture("UIElement/UIpng/EdgeCrystalProgress.png");
    // The bar needs both pictures; without one it stays null and reload updates the text alone.
    bar = (track && fill) ? ProgressBarControl::createWithSprites(track, fill) : nullptr;
    if (bar != nullptr) {
        bar->setScaleX(0.67f);
        bar->setScaleY(0.8f);
        bar->setMinValue(0);
        bar->setMaxValue(100);
        bar->setPosition(size.width / 2.0f, UiKit::points(25.0f));
        content->addChild(bar, 1);
    }
    barText = engine::LabelTTF::create("", "Heiti", UiKit::points(16.0f));
    if (barText != nullptr) {
        barText->setPosition(size.width / 2.0f, UiKit::points(25.0f));
        content->addChild(barText, 2);
    }
    reload();
}

void GameWeaponEdgeMsgBox::showStateB() {
    state = kStateB;
    cancelAutoHide();
    if (content != nullptr) content->removeFromParent();
    bar = nullptr;
    barText = nullptr;
    content = engine::Node::create();
    content->setContentSize(getContentSize());
    addChild(content, 1);
    const engine::Size size = getContentSize();
    if (engine::Node* target = targetPicture()) {
        target->setPosition(size.width / 2.0f, size.height * 0.7f);
        content->addChild(target, 1);
    }
    // The two lines of words stand apart, and the lower one ends short of the notice mark on the
    // box's lower right corner.
    if (engine::Sprite* could = picture("ImageLabel_CouldUnlock.png")) {
        could->setScale(0.7f);
        could->setPosition(size.width / 2.0f, size.height * 0.44f);
        content->addChild(could, 1);
    }
    if (engine::Sprite* click = picture("ImageLabel_ClickUnlock.png")) {
        click->setScale(0.7f);
        click->setPosition(size.width / 2.0f, size.height * 0.18f);
        content->addChild(click, 1);
    }
    if (auto* frames =
            engine::Animation::createWithFrameNameFormat("MsgTriggerExclamation_%d.png", 1, 4, 0.1f)) {
        if (auto* mark =
                engine::Sprite::createWithSpriteFrame(frames->getFrames().front()->getSpriteFrame())) {
            mark->setScale(0.7f);
            mark->setPosition(size.width, 0);
            content->addChild(mark, 100);
            mark->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::DelayTime::create(2.0f), engine::Animate::create(frames))));
        }
    }
    engine::RefPtr<GameWeaponEdgeMsgBox> self(this);
    auto* item = engine::MenuItem::create([self](engine::Ref*) { self->clickBoxMenu(); });
    item->setContentSize(size);
    item->setName(isSceneBox ? "battle.edge.scene" : "battle.edge.weapon");
    // The whole box is the button: what it shows goes onto the item, which covers the box, so
    // that the texts are the button's own labels (same places: the item spans the content).
    const std::vector<engine::Node*> shown = content->getChildren();
    for (engine::Node* child : shown) {
        engine::RefPtr<engine::Node> keep(child);
        const int z = child->getZOrder();
        child->removeFromParentAndCleanup(false);
        item->addChild(child, z);
    }
    engine::Menu* menu = engine::Menu::create(item, nullptr);
    menu->setPosition(size.width / 2.0f, size.height / 2.0f);
    content->addChild(menu, 3);
}

void GameWeaponEdgeMsgBox::writeSnapshot() {
    dataBuffer.clear();
    dataBuffer << static_cast<uint32_t>(storage()->getGlobalCurPlayerCrystals());
    dataBuffer << static_cast<uint32_t>(storage()->getGlobalCurPlayerLevel());
    dataBuffer << static_cast<uint32_t>(storage()->getGlobalCurPlayerSceneUnlockWeaponMani());
}

void GameWeaponEdgeMsgBox::update(float dt) {
    // The flag is cleared first so that the slide-out starts once for each request. The manager
    // forgets the box before it leaves, and the return skips the snapshot and the base update for
    // this step.
    if (removeMe) {
        removeMe = false;
        if (EdgeMsgBoxManager* manager = EdgeMsgBoxManager::getInstance()) manager->forget(this);
        boxDisappearAndCleanUp();
        return;
    }
    writeSnapshot();
    GameLayerBase::update(dt);
}

// Crystals play no part here, so a box in state A can be shown too, to tell how far the player has
// come.
bool GameWeaponEdgeMsgBox::meetsNeeds() const {
    return static_cast<int>(storage()->getGlobalCurPlayerLevel()) >= levelNeeded;
}

// Settles in turn whether the box is still needed, which step it stands for and which state fits.
// Removal is merely flagged, because showStateA calls this in the middle of building a view.
void GameWeaponEdgeMsgBox::reload() {
    if (finished()) {
        removeMe = true;
        return;
    }
    const int unlocked = static_cast<int>(storage()->getGlobalCurPlayerSceneUnlockWeaponMani());
    if (!isSceneBox && unlocked >= targetMani) {
        // The multiplier was unlocked: go on with the next step.
        if (!loadTarget()) {
            removeMe = true;
            return;
        }
        if (auto* title =
                content ? dynamic_cast<engine::LabelBMFont*>(content->getChildByTag(kTitleTag)) : nullptr) {
            char text[96];
            std::snprintf(text, sizeof text, GameStringManager::getInstance()->getStringByID(44), targetMani);
            title->setString(text);
        }
    }
    const int crystals = static_cast<int>(storage()->getGlobalCurPlayerCrystals());
    if (state == kStateA) {
        if (crystals < crystalsNeeded) {
            // With 30 crystals of 120 the bar stands at 25 and the text reads "30 / 120". The
            // float factor comes first, which keeps the division out of integers.
            if (bar != nullptr)
                bar->setValue(crystalsNeeded > 0 ? 100.0f * crystals / crystalsNeeded : 100.0f);
            if (barText != nullptr) {
                char text[48];
                std::snprintf(text, sizeof text, "%d / %d", crystals, crystalsNeeded);
                barText->setString(text);
            }
        } else {
            showStateB();
        }
    } else if (crystals < crystalsNeeded) {
        // The crystals can fall below the price while state B is on screen. boxAppear has run by
        // then without setting a timer, so a visible box gets its 15 s here.
        showStateA();
        if (boxVisible) {
            engine::RefPtr<GameWeaponEdgeMsgBox> self(this);
            auto* hide = engine::Sequence::create(engine::DelayTime::create(15.0f),
                                                  engine::CallFunc::create([self] { self->boxDisappear(); }));
            hide->setTag(kAutoHideTag);
            runAction(hide);
        }
    }
    if (meetsNeeds() && !boxVisible) wantShow = true;
}

void GameWeaponEdgeMsgBox::cancelAutoHide() {
    stopActionByTag(kAutoHideTag);
}

void GameWeaponEdgeMsgBox::boxAppear() {
    if (EdgeMsgBoxManager* manager = EdgeMsgBoxManager::getInstance()) manager->setShowing(true);
    wantShow = false;
    boxVisible = true;
    setVisible(true);
    runAction(engine::MoveBy::create(1.0f, engine::Vec2(getContentSize().width + UiKit::points(20.0f), 0)));
    if (state == kStateA) {
        engine::RefPtr<GameWeaponEdgeMsgBox> self(this);
        auto* hide = engine::Sequence::create(engine::DelayTime::create(15.0f),
                                              engine::CallFunc::create([self] { self->boxDisappear(); }));
        hide->setTag(kAutoHideTag);
        runAction(hide);
    }
}

void GameWeaponEdgeMsgBox::boxDisappear() {
    if (!boxVisible || disappearing) return;
    cancelAutoHide();
    disappearing = true;
    engine::RefPtr<GameWeaponEdgeMsgBox> self(this);
    runAction(engine::Sequence::create(
        engine::MoveBy::create(1.0f, engine::Vec2(-(getContentSize().width + UiKit::points(20.0f)), 0)),
        engine::CallFunc::create([self] {
            self->disappearing = false;
            self->boxVisible = false;
            self->setVisible(false);  // parked beside the level bar: out of sight until shown again
            if (EdgeMsgBoxManager* manager = EdgeMsgBoxManager::getInstance()) manager->setShowing(false);
        })));
}

void GameWeaponEdgeMsgBox::boxDisappearAndCleanUp() {
    cancelAutoHide();
    // Read before the flag is cleared: a hidden box moves in 0 s and skips setShowing(false),
    // which could otherwise clear the flag while the other edge box is on screen.
    const bool wasVisible = boxVisible;
    boxVisible = false;
    if (EdgeMsgBoxManager* manager = EdgeMsgBoxManager::getInstance(); manager != nullptr && wasVisible)
        manager->setShowing(false);
    runAction(engine::Sequence::create(
        engine::MoveBy::create(wasVisible ? 1.0f : 0.0f,
                               engine::Vec2(-(getContentSize().width + UiKit::points(20.0f)), 0)),
        engine::RemoveSelf::create()));
}

// Answers in state B alone, and not while the sunflower runs or double gold is on. When no window
// opens, the battle has to be resumed here, as there is no window to end the pause.
void GameWeaponEdgeMsgBox::clickBoxMenu() {
    if (state != kStateB || scene == nullptr) return;
    if (scene->isSunflowerRunning() || scene->getDoubleGoldFlag() == CrySpellOn) return;
    EdgeMsgBoxManager* manager = EdgeMsgBoxManager::getInstance();
    engine::RefPtr<GameScene> battle(scene);
    // The battle is held first, so that the window it then gets is the one thing left running.
    scene->pauseForWindow(nullptr);
    const bool opened = BattleHooks::openUnlockWindow(
        isSceneBox ? BattleHooks::kSceneUnlock : BattleHooks::kWeaponUnlock, scene, [manager, this] {
            if (manager == nullptr) return;
            if (isSceneBox)
                manager->sceneWindowClosed();
            else
                manager->weaponWindowClosed();
        });
    if (!opened) {
        scene->resumeGameScene();
        engine::log(engine::LogLevel::Info, "GameWeaponEdgeMsgBox",
                    "no unlock window is installed: the tap does nothing");
    }
}

std::vector<std::string> GameWeaponEdgeMsgBox::inspectTexts() const {
    return content ? UiKit::collectTexts(content) : std::vector<std::string>{};
}
