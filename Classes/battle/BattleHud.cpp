#include "battle/BattleHud.h"

#include <cstdio>

#include "battle/BattleAirStrike.h"
#include "battle/BattleNotice.h"
#include "battle/BattleNumbers.h"
#include "battle/CrystalSpell.h"
#include "battle/EdgeMsgBoxManager.h"
#include "battle/GameDataCollectLayer.h"
#include "battle/GameScene.h"
#include "battle/GameSceneEdgeMsgBox.h"
#include "battle/GameWeaponEdgeMsgBox.h"
#include "battle/MissionLayer.h"
#include "battle/PlayerLevel.h"
#include "battle/SkillButton.h"
#include "battle/SpecialSkillButton.h"
#include "battle/WaveAnnouncer.h"
#include "battle/Weapon.h"
#include "data/BattleSettings.h"
#include "data/GameStringManager.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/draw/Sprite.h"
#include "guide/GameFreshManGuideManager.h"
#include "guide/GameFreshManGuideStep.h"
#include "progress/GameStorageManager.h"
#include "ui/RollNumberGroup.h"
#include "zombie/ZombieArt.h"

namespace {

float contentScale() {
    return engine::Director::getInstance()->getContentScaleFactor();
}

// A sprite from a frame name, or from a file when the name has a folder.
engine::Sprite* makeSprite(const std::string& name) {
    if (name.find('/') != std::string::npos) return engine::Sprite::create(name);
    return engine::Sprite::createWithSpriteFrameName(name);
}

}  // namespace

BattleHud::BattleHud(GameScene& battle) : battle_(battle) {}

BattleHud::~BattleHud() = default;

// ------------------------------------------------------------------------------------------ building

engine::MenuItem* BattleHud::addButton(const std::string& normalFrame, const std::string& selectedFrame,
                                       const std::string& name, int tag, int z, const engine::Vec2& position,
                                       std::function<void()> onClick) {
    engine::Sprite* normal = makeSprite(normalFrame);
    engine::Sprite* selected = makeSprite(selectedFrame);
    if (normal == nullptr) return nullptr;
    if (selected == nullptr)
        selected = makeSprite(normalFrame);
    else if (selectedFrame == normalFrame)
        selected->setColor(engine::Color3B(180, 180, 180));
    auto* item = engine::MenuItemSprite::create(normal, selected, [onClick](engine::Ref*) { onClick(); });
    item->setName(name);
    engine::Menu* menu = engine::Menu::create(item, nullptr);
    menu->setPosition(position);
    battle_.addChild(menu, z, tag);
    return item;
}

void BattleHud::build(unsigned coins, unsigned crystals, bool missionsInScene, unsigned playerLevel,
                      const Weapon* weapon) {
    const float s = contentScale();
    const float w = battle_.getDesignSize().width;
    GameScene* battle = &battle_;

    if (engine::Sprite* blue = makeSprite("BlueNum_0.png")) {
        blue->setScale(0.5f);
        blue->setPosition(w / 2.0f, 15.0f / s);
        blue->setVisible(false);
        battle_.addChild(blue, 100);
    }
    // The weapon rack: two halves beside the plant's foot, the right one mirrored and narrower. It
    // is drawn below the plant: the rack picture is opaque and would hide it.
    for (int side : {-1, 1}) {
        engine::Sprite* base = makeSprite("UIElement/UIpng/WeaponBackground.png");
        if (base == nullptr) continue;
        base->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
        base->setPosition(w / 2.0f, 0);
        base->setScaleX(side < 0 ? 0.75f : -0.6f);
        battle_.addChild(base, 1990);
    }

    addButton("AddWeaponType_Normal.png", "AddWeaponType_Selected.png", "battle.weapon.plus",
              GameScene::kTagAddWeapon, 2100, engine::Vec2(w / 2.0f + 92.0f / s, 36.0f / s),
              [battle] { battle->addWeaponType(); });
    addButton("ReduceWeaponType_Normal.png", "ReduceWeaponType_Selected.png", "battle.weapon.minus",
              GameScene::kTagReduceWeapon, 2100, engine::Vec2(w / 2.0f - 92.0f / s, 36.0f / s),
              [battle] { battle->reduceWeaponType(); });
    buildCounters(coins, crystals);

    // The multiplier: its button with the "X%d" label on it.
    const engine::Vec2 maniAt(w / 2.0f + 162.0f / s, 36.0f / s);
    engine::MenuItem* mani =
        addButton("CoinsAndCrystalsIconBox.png", "CoinsAndCrystalsIconBox.png", "battle.mani",
                  GameScene::kTagManiButton, 2110, maniAt, [battle] { battle->clickMani(); });
    maniLabel_ = engine::LabelBMFont::create("X1", "UIElement/Font/Maninumber.fnt");
    if (maniLabel_ != nullptr) {
        // The label is the button's own, on its middle, so it moves and is hit with it.
        if (mani != nullptr) {
            const engine::Size box = mani->getContentSize();
            maniLabel_->setPosition(box.width / 2.0f, box.height / 2.0f);
            mani->addChild(maniLabel_, 1, GameScene::kTagManiLabel);
        } else {
            maniLabel_->setPosition(maniAt);
            battle_.addChild(maniLabel_, 2111, GameScene::kTagManiLabel);
        }
    }
    showMani(CurrentMani);

    buildSkillBar(playerLevel);
    buildTopRight(missionsInScene);
    if (weapon != nullptr) showWeaponCost(static_cast<int>(weapon->getCost()), weapon);
}

void BattleHud::buildCounters(unsigned coins, unsigned crystals) {
    const float s = contentScale();
    // Coins: the icon on its frame, the rolling balance on its box beside it.
    if (engine::Sprite* box = makeSprite("CoinsAndCrystalsIconBox.png")) {
        box->setPosition(34.0f / s, 32.0f / s);
        battle_.addChild(box, 2111, GameScene::kTagCoinIcon);
        if (engine::Sprite* coin = makeSprite("UIElement/UIpng/Coins.png")) {
            coin->setScale(0.8f);
            coin->setPosition(box->getContentSize().width / 2.0f, box->getContentSize().height / 2.0f);
            box->addChild(coin);
        }
    }
    if (engine::Sprite* count = makeSprite("CoinsAndCrystalsCountBox.png")) {
        count->setAnchorPoint(engine::Vec2(0, 0.5f));
        count->setPosition(58.0f / s, 32.0f / s);
        battle_.addChild(count, 2105);
    }
    coins_ = RollNumberGroup::createWithFatherLayer(&battle_, 10);
    if (coins_) {
        coins_->setScale(1.2f);
        coins_->setPosition(engine::Vec2(238.0f / s, 32.0f / s));
        coins_->setValue(coins);
    }
    if (engine::Sprite* crystal = makeSprite("UIElement/UIpng/Crystals.png")) {
        crystal->setPosition(34.0f / s, 90.0f / s);
        crystal->setVisible(false);
        battle_.addChild(crystal, 2111, GameScene::kTagCrystalIcon);
    }
    crystals_ = RollNumberGroup::createWithFatherLayer(&battle_, 9);
    if (crystals_) {
        crystals_->setPosition(engine::Vec2(238.0f / s, 90.0f / s));
        crystals_->setValue(crystals);
        crystals_->setVisible(false);
    }
}

void BattleHud::buildTopRight(bool missionsInScene) {
    const float s = contentScale();
    const float w = battle_.getDesignSize().width;
    const float h = battle_.getDesignSize().height;
    GameScene* battle = &battle_;
    if (PlayerLevel* bar = PlayerLevel::createPlayerLevel(battle)) {
        playerLevel_ = bar;
        bar->setPosition(10.0f / s, h - bar->getContentSize().height - 6.0f / s);
        battle_.addChild(bar, 2, GameScene::kTagLevelBar);
    }

    if (engine::MenuItem* mission = addButton(
            "UIElement/UIpng/challengemisson.png", "UIElement/UIpng/challengemisson.png", "battle.mission",
            GameScene::kTagChallengeMission, 2000, engine::Vec2(w - 235.0f / s, h - 150.0f / s),
            [battle] { MissionLayer::startChallengeMission(battle); })) {
        battle_.getChildByTag(GameScene::kTagChallengeMission)->setVisible(missionsInScene);
        mission->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(0.3f, 0), engine::FadeTo::create(0.3f, 255),
                                     engine::DelayTime::create(2.0f))));
    }
    addButton("MainSceneSettings.png", "MainSceneSettings.png", "battle.settings",
              GameScene::kTagSettingsButton, 2, engine::Vec2(w - 45.0f / s, h - 45.0f / s),
              [battle] { battle->clickGameSettings(); });
    addButton("ScreenCapture.png", "ScreenCapture.png", "battle.capture", GameScene::kTagCaptureButton, 2,
              engine::Vec2(w - 125.0f / s, h - 45.0f / s), [battle] { battle->clickScreenCapture(); });
    if (engine::Node* capture = battle_.getChildByTag(GameScene::kTagCaptureButton))
        capture->setVisible(false);

    // The statistics window and its button are built hidden: players never reach them, testers
    // open the window through the automation name.
    if (GameDataCollectLayer* stats = GameDataCollectLayer::create()) {
        stats->setVisible(false);
        battle_.addChild(stats, GameDataCollectLayer::kBattleZOrder);
        if (engine::MenuItem* open =
                addButton("MainSceneSettings.png", "MainSceneSettings.png", "battle.stats",
                          engine::Node::INVALID_TAG, 2, engine::Vec2(w - 205.0f / s, h - 45.0f / s),
                          [stats] { stats->showGameDataCollectLayer(); }))
            open->getParent()->setVisible(false);
    }
}

void BattleHud::buildSkillBar(unsigned playerLevel) {
    const float s = contentScale();
    const float w = battle_.getDesignSize().width;
    const float h = battle_.getDesignSize().height;
    GameScene* battle = &battle_;
    float barHeight = 0;
    // Four icon frames, each holding its skill's button.
    const float spacing = 78.0f / s;
    // Each half of the bar reaches from the middle past its two icons by a margin, no further,
    // so the bar leaves the level bar's trophy card and the top right corner clear.
    const float halfWidth = 1.5f * spacing + 38.0f / s + 24.0f / s;
    for (int side : {0, 1}) {
        engine::Sprite* half = makeSprite("SkillBackground.png");
        if (half == nullptr) continue;
        barHeight = half->getContentSize().height;
        skillBarHeight_ = barHeight;
        const float own = half->getContentSize().width;
        if (own > halfWidth) half->setScaleX(halfWidth / own);
        half->setAnchorPoint(engine::Vec2(side == 0 ? 1.0f : 0.0f, 1.0f));
        half->setPosition(w / 2.0f, h);
        if (side == 1) half->setFlipX(true);
        battle_.addChild(half, 10, side == 0 ? GameScene::kTagSkillBarLeft : GameScene::kTagSkillBarRight);
    }
    const float coolDowns[4] = {LockTargetCDTime, AutoShootCDTime, FastShootCDTime, LockScreenCDTime};
    auto& stored = GameStorageManager::getInstance()->getSkillCDTimeArray();
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2 at(w / 2.0f + (static_cast<float>(i) - 1.5f) * spacing, h - barHeight / 2.0f);
        if (engine::Sprite* frame = makeSprite("SkillIcon.png")) {
            frame->setPosition(at);
            battle_.addChild(frame, 11, GameScene::kTagSkillIconFirst + i);
        }
        const auto type = static_cast<CrystalSpellType>(i + 1);
        SkillButton* button = SkillButton::createSkillButton(
            coolDowns[i], "skillCounDown.png", "SkillIconBlue.png", "SkillIconRed.png", battle, type);
        if (button == nullptr) continue;
        button->setPosition(at);
        battle_.addChild(button, 12, GameScene::kTagSkillButtonFirst + i);
        skillButtons_[i] = button;
        const int saved = i + 1 < static_cast<int>(stored.size()) ? stored[i + 1] : 0;
        if (saved > 0) button->skillcontinue(static_cast<float>(saved));
    }
    setNormalSkillStatus(playerLevel > 4);
    GameStorageManager* storage = GameStorageManager::getInstance();
    if (SpecialSkillButton* special = SpecialSkillButton::create("zadan.png", SkillCardType_AirStrike, battle,
                                                                 BattleAirStrike::kCoolDownSeconds)) {
        special->setPosition(w - 60.0f / s, 150.0f / s);
        // Once the first-card guide has run the button stays, red while no card is left.
        special->setVisible(storage->getPlayerData().freshManGuideTag[FreshManGuideStep_SkillCard] != 0 ||
                            storage->getGlobalCurPlayerAirPlaneAttackSkill() > 0);
        battle_.addChild(special, 2000, GameScene::kTagSpecialSkill);
    }
    // The guide's finger waits hidden over the card button until a guide step points at it.
    engine::Sprite* finger = ZombieArt::frameSprite("guidefinger.png");
    finger->setPosition(w - 60.0f / s, 150.0f / s);
    finger->setVisible(false);
    battle_.addChild(finger, 2000, GameScene::kTagGuideFinger);
}

void BattleHud::buildEdgeBoxes() {
    EdgeMsgBoxManager* manager = battle_.getEdgeMsgBoxManager();
    if (manager == nullptr) return;
    // Showing slides a box right by its width + 20 points, so it is parked that far to the left of
    // where it rests, hidden while it waits there.
    auto park = [this](GameWeaponEdgeMsgBox* box) {
        if (box == nullptr) return;
        box->setVisible(false);
        battle_.addChild(box, 2100);
    };
    weaponEdgeMsgBox_ = GameWeaponEdgeMsgBox::create(&battle_);
    park(weaponEdgeMsgBox_);
    sceneEdgeMsgBox_ = GameSceneEdgeMsgBox::create(&battle_);
    park(sceneEdgeMsgBox_);
    placeEdgeBoxes();
    manager->setWeaponBox(weaponEdgeMsgBox_);
    manager->setSceneBox(sceneEdgeMsgBox_);
}

float BattleHud::edgeBoxTop() const {
    const float top = battle_.getDesignSize().height - 8.0f / contentScale();
    return normalSkillsEnabled_ ? top - skillBarHeight_ : top;
}

void BattleHud::placeEdgeBoxes() {
    // The boxes rest in the top strip right of the level bar's trophy card, over the houses and
    // not over the ground the zombies walk on; while the skill bar spans the top they rest under
    // it, so they never cover the skill buttons. A box keeps its place across, which its slide
    // moves; only its height follows the bar.
    const float s = contentScale();
    const float restX = 160.0f / s;
    for (GameWeaponEdgeMsgBox* box : {static_cast<GameWeaponEdgeMsgBox*>(weaponEdgeMsgBox_),
                                      static_cast<GameWeaponEdgeMsgBox*>(sceneEdgeMsgBox_)}) {
        if (box == nullptr) continue;
        const engine::Size size = box->getContentSize();
        if (!box->isVisible()) box->setPositionX(restX - (size.width + 20.0f / s));
        box->setPositionY(edgeBoxTop() - size.height);
    }
}

// ------------------------------------------------------------------------------------------ touches

engine::Rect BattleHud::hudRect(int tag) const {
    engine::Node* node = battle_.getChildByTag(tag);
    if (node == nullptr || !node->isVisible()) return engine::Rect();
    // Menus hold one item: the item's box about the menu's position.
    if (auto* menu = dynamic_cast<engine::Menu*>(node); menu != nullptr && !menu->getChildren().empty()) {
        const engine::Rect item = menu->getChildren().front()->getBoundingBox();
        return engine::Rect(menu->getPositionX() + item.origin.x, menu->getPositionY() + item.origin.y,
                            item.size.width, item.size.height);
    }
    const engine::Rect box = node->getBoundingBox();
    return engine::Rect(node->getPositionX() - box.size.width / 2.0f,
                        node->getPositionY() - box.size.height / 2.0f, box.size.width, box.size.height);
}

BattleHud::Touched BattleHud::touchedAt(const engine::Vec2& p, const Weapon* weapon) const {
    const float s = contentScale();
    Touched touched;
    touched[kTouchSettings] = hudRect(GameScene::kTagSettingsButton).containsPoint(p);
    touched[kTouchMission] = hudRect(GameScene::kTagChallengeMission).containsPoint(p);
    touched[kTouchMani] = hudRect(GameScene::kTagManiButton).containsPoint(p);
    // The row of skill icons: the second icon's box widened to all four and their gaps.
    engine::Rect icons = hudRect(GameScene::kTagSkillIconFirst + 1);
    if (icons.size.width > 0) {
        const float wide = icons.size.width * 4 + 18.0f;
        icons = engine::Rect(hudRect(GameScene::kTagSkillIconFirst).getMinX() - 9.0f, icons.origin.y, wide,
                             icons.size.height);
    }
    touched[kTouchSkills] = icons.containsPoint(p);
    touched[kTouchAdd] = hudRect(GameScene::kTagAddWeapon).containsPoint(p);
    touched[kTouchReduce] = hudRect(GameScene::kTagReduceWeapon).containsPoint(p);
    if (weapon != nullptr && weapon->getSprite()) {
        const float x = weapon->getSprite()->getPositionX();
        const engine::Rect area(x - 75.0f / s, 0, 150.0f / s, hudRect(GameScene::kTagReduceWeapon).getMaxY());
        touched[kTouchWeapon] = area.containsPoint(p);
    }
    touched[kTouchSpecial] = hudRect(GameScene::kTagSpecialSkill).containsPoint(p);
    if (playerLevel_ != nullptr && playerLevel_->isVisible()) {
        const engine::Rect trophy = playerLevel_->trophyRect();
        touched[kTouchTrophy] =
            engine::Rect(battle_.convertToNodeSpace(trophy.origin), trophy.size).containsPoint(p);
    }
    return touched;
}

// ----------------------------------------------------------------------------------------- counters

void BattleHud::showCoins(unsigned coins) {
    if (coins_) coins_->setValue(coins);
}

void BattleHud::showCrystals(unsigned crystals) {
    if (crystals_) crystals_->setValue(crystals);
}

void BattleHud::showCollected(unsigned& coins, unsigned& crystals) {
    if (coins != 0 && !showingCollectedCoins_) {
        showCollectedAmount(coins, true);
        coins = 0;
    }
    if (crystals != 0 && !showingCollectedCrystals_) {
        showCollectedAmount(crystals, false);
        crystals = 0;
    }
}

void BattleHud::showCollectedAmount(unsigned amount, bool coins) {
    const float s = contentScale();
    engine::Node* number = ZombieArt::jumpNumber(static_cast<int>(amount), !coins);
    if (number == nullptr) return;
    RollNumberGroup* display = coins ? coins_.get() : crystals_.get();
    engine::Vec2 at = display ? display->getRollNumberGroupPosition() : engine::Vec2(100, 40);
    if (display) at.x += display->getRollNumberGroupContentSize().width * 1.2f + 10.0f / s;
    number->setAnchorPoint(engine::Vec2(0, 0));
    number->setPosition(at);
    number->setCascadeOpacityEnabled(true);
    number->setOpacity(0);
    // Over the weapon rack, which reaches left to beside the counters on narrow frames.
    battle_.addChild(number, kCollectedZOrder);
    (coins ? showingCollectedCoins_ : showingCollectedCrystals_) = true;
    // The battle is held, not the display: the popup may outlive neither.
    engine::RefPtr<GameScene> battle(&battle_);
    bool* showing = coins ? &showingCollectedCoins_ : &showingCollectedCrystals_;
    number->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseExponentialOut::create(engine::MoveBy::create(0.3f, engine::Vec2(0, 20.0f / s))),
            engine::EaseExponentialOut::create(engine::FadeIn::create(0.3f))),
        engine::DelayTime::create(0.4f), engine::EaseExponentialIn::create(engine::FadeOut::create(0.3f)),
        engine::CallFunc::create([battle, showing] { *showing = false; }), engine::RemoveSelf::create()));
}

void BattleHud::showMani(unsigned mani) {
    if (maniLabel_ == nullptr) return;
    char text[32];
    std::snprintf(text, sizeof text, "X%u", mani);
    maniLabel_->setString(text);
}

void BattleHud::showWeaponCost(int cost, const Weapon* weapon) {
    if (battle_.getChildByTag(GameScene::kTagManiSprite) != nullptr)
        battle_.removeChildByTag(GameScene::kTagManiSprite);
    engine::Node* number = createManiSprite(cost);
    if (number == nullptr || weapon == nullptr || !weapon->getSprite()) return;
    number->setScale(0.4f);
    const engine::Vec2 at = weapon->getSprite()->getPosition();
    const engine::Size size = number->getContentSize();
    number->setPosition(at.x - size.width * 0.4f / 2.0f, at.y - size.height * 0.4f);
    battle_.addChild(number, 2101, GameScene::kTagManiSprite);
}

engine::Node* BattleHud::createManiSprite(int n) {
    return BattleNumbers::digitRow("BlueNum_%d.png", n, 1.5f, 10.0f);
}

// ------------------------------------------------------------------------------------------ notices

void BattleHud::popNotice(NoticeType type) {
    const int tag = type == kNoticeOne ? GameScene::kTagNotice1 : GameScene::kTagNotice2;
    if (battle_.getChildByTag(tag) != nullptr) return;
    if (type == kNoticeNotEnoughCoins && battle_.getChildByTag(GameScene::kTagNotice1) != nullptr) return;
    // A guide's box is being read: a coins notice would cover it and say nothing it does not.
    if (type == kNoticeNotEnoughCoins && GameFreshManGuideManager::getInstance()->isGuideRunning()) return;
    const char* text = GameStringManager::getInstance()->getStringByID(type == kNoticeOne ? 46 : 47);
    const float seconds = type == kNoticeOne ? 3.0f : 5.0f;
    BattleNotice::showBoard(&battle_, text, tag, seconds,
                            engine::Vec2(battle_.getDesignSize().width / 2.0f,
                                         3.0f * hudRect(GameScene::kTagReduceWeapon).size.height));
}

void BattleHud::showTextNotice(int stringId, int tag) {
    if (battle_.getChildByTag(tag) != nullptr) return;
    BattleNotice::showLine(&battle_, GameStringManager::getInstance()->getStringByID(stringId), tag, 1.0f,
                           engine::Vec2(battle_.getDesignSize().width / 2.0f,
                                        3.0f * hudRect(GameScene::kTagReduceWeapon).size.height));
}

void BattleHud::showSpecialSkillNotice(int stringId, int tag) {
    if (battle_.getChildByTag(tag) != nullptr) return;
    const std::string text = GameStringManager::getInstance()->getStringByID(stringId);
    const float s = contentScale();
    // The board's own width rule, so that its right edge stops short of the button.
    const float width = (25.0f * static_cast<float>(text.size() / 3) + 25.0f) / s;
    const engine::Rect button = hudRect(GameScene::kTagSpecialSkill);
    BattleNotice::showBoard(&battle_, text, tag, 2.0f,
                            engine::Vec2(button.getMinX() - 10.0f / s - width / 2.0f, button.getMidY()));
}

void BattleHud::showCentreNotice(int stringId) {
    const engine::Size size = battle_.getDesignSize();
    BattleNotice::showLine(&battle_, GameStringManager::getInstance()->getStringByID(stringId),
                           GameScene::kTagCentreNoticeBase + stringId, 1.0f,
                           engine::Vec2(size.width / 2.0f, size.height / 2.0f));
}

// ------------------------------------------------------------------------------------------- skills

SkillButton* BattleHud::getSkillButton(int type) const {
    return type >= 1 && type <= 4 ? skillButtons_[type - 1] : nullptr;
}

void BattleHud::resetSkills() {
    for (SkillButton* button : skillButtons_)
        if (button != nullptr) button->resetSkill();
}

void BattleHud::setNormalSkillStatus(bool enabled) {
    normalSkillsEnabled_ = enabled;
    for (int i = 0; i < 4; ++i) {
        if (skillButtons_[i] != nullptr) {
            skillButtons_[i]->setVisible(enabled);
            skillButtons_[i]->setEnabled(enabled);
        }
        if (engine::Node* frame = battle_.getChildByTag(GameScene::kTagSkillIconFirst + i))
            frame->setVisible(enabled);
    }
    for (int tag : {GameScene::kTagSkillBarLeft, GameScene::kTagSkillBarRight})
        if (engine::Node* half = battle_.getChildByTag(tag)) half->setVisible(enabled);
    placeEdgeBoxes();
}

void BattleHud::showTargetImage(int zombieType) {
    removeTargetImage();
    engine::Sprite* picture = ZombieArt::frameSprite(WaveAnnouncer::portraitFrame(zombieType));
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    picture->setScale(0.5f);
    const engine::Rect plus = hudRect(GameScene::kTagAddWeapon);
    picture->setPosition(plus.getMaxX() + 120.0f / contentScale(), 4.0f);
    battle_.addChild(picture, 2005, GameScene::kTagTargetImage);
}

void BattleHud::removeTargetImage() {
    if (battle_.getChildByTag(GameScene::kTagTargetImage) != nullptr)
        battle_.removeChildByTag(GameScene::kTagTargetImage);
}

SpecialSkillButton* BattleHud::getSpecialSkillButton() const {
    return dynamic_cast<SpecialSkillButton*>(battle_.getChildByTag(GameScene::kTagSpecialSkill));
}

engine::ProgressTimer* BattleHud::getSpecialCoolDownTimer() const {
    SpecialSkillButton* special = getSpecialSkillButton();
    return special != nullptr ? special->getCoolDownTimer() : nullptr;
}

void BattleHud::refreshSpecialButton(unsigned cards, bool pressable, bool coverWanted) {
    SpecialSkillButton* special = getSpecialSkillButton();
    if (special == nullptr) return;
    special->changeMenuIconStatus();
    if (cards > 0 && !special->isVisible()) special->setVisible(true);
    special->setPressable(pressable);
    if (coverWanted && battle_.getChildByTag(GameScene::kTagSkillCardCover) == nullptr)
        battle_.showSkillCardCover(GameScene::kTagLowBalanceCover);
    else if (battle_.getChildByTag(GameScene::kTagLowBalanceCover) != nullptr)
        battle_.removeChildByTag(GameScene::kTagLowBalanceCover);
}
