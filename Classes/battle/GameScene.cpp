// The battle layer. Sections: building (realInit and its steps), the head-up display, per-frame work
// (display data, hit test, births, movement), touches, weapon and multiplier, notices, pause and
// leaving, rewards.
#include "battle/GameScene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/FitScene.h"
#include "app/GameLayer.h"
#include "app/SceneFlow.h"
#include "app/SceneTag.h"
#include "app/WindowRegistry.h"
#include "app/WorldPacket.h"
#include "battle/AirPlane.h"
#include "battle/BattleHooks.h"
#include "battle/BattleNotice.h"
#include "battle/BattleNumbers.h"
#include "battle/Bullet.h"
#include "battle/CrystalSpell.h"
#include "battle/EdgeMsgBoxManager.h"
#include "battle/GameDataCollectLayer.h"
#include "battle/GameSceneEdgeMsgBox.h"
#include "battle/GameWeaponEdgeMsgBox.h"
#include "battle/GetRewardBox.h"
#include "battle/LowBalanceCountDown.h"
#include "battle/MissionLayer.h"
#include "battle/OfflineRewardPanel.h"
#include "battle/PlayerLevel.h"
#include "battle/SkillButton.h"
#include "battle/UnlockManiNoticeSprite.h"
#include "battle/UnlockWeaponNoticeSprite.h"
#include "battle/WaveAnnouncer.h"
#include "battle/Weapon.h"
#include "data/GameConfigLoad.h"
#include "data/GameSettingInfo.h"
#include "data/GameStringManager.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Touch.h"
#include "engine/draw/Animate.h"
#include "engine/draw/Image.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteBatchNode.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/services/UserDefault.h"
#include "guide/GameGuideCoverLayer.h"
#include "platform/common/TalkingDataThread.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "progress/InstallationFlags.h"
#include "ui/MsgContentBoardProvider.h"
#include "ui/RollNumberGroup.h"
#include "ui/WindowsAMaskLayerManager.h"
#include "zombie/Zombie.h"
#include "zombie/ZombieArt.h"
#include "zombie/ZombieDeadProManager.h"

unsigned MaxCoin = 0;
bool NewUserFlag = false;

namespace {
GameScene* runningBattle = nullptr;

float contentScale() {
    return engine::Director::getInstance()->getContentScaleFactor();
}

GameStorageManager* storage() {
    return GameStorageManager::getInstance();
}

// A sprite from a frame name, or from a file when the name has a folder.
engine::Sprite* makeSprite(const std::string& name) {
    if (name.find('/') != std::string::npos) return engine::Sprite::create(name);
    return engine::Sprite::createWithSpriteFrameName(name);
}

void sendAnalytics(WorldPacket& packet) {
    TalkingDataThread::getInstance()->SendPacket(&packet);
}
}  // namespace

// ----------------------------------------------------------------------------------------- building

GameScene::GameScene() = default;

GameScene* GameScene::create(int sceneId) {
    return engine::createObject<GameScene>(sceneId);
}

void GameScene::registerBattleLayerFactory() {
    GameLayer::setBattleLayerFactory([](int sceneId) -> engine::Node* { return GameScene::create(sceneId); });
}

GameScene* GameScene::getRunningBattle() {
    return runningBattle;
}

bool GameScene::init(int sceneId) {
    if (!GameLayerBase::init()) return false;
    edgeMsgBoxManager = EdgeMsgBoxManager::create(this);
    if (edgeMsgBoxManager != nullptr) addChild(edgeMsgBoxManager, 2100);
    if (!realInit(false, sceneId)) return false;
    buildEdgeBoxes();
    BattleHooks::addPanels(this);
    return true;
}

void GameScene::buildEdgeBoxes() {
    if (edgeMsgBoxManager == nullptr) return;
    // Parked outside the left edge; showing slides a box in by its width + 20 points.
    auto park = [this](GameWeaponEdgeMsgBox* box, float y) {
        if (box == nullptr) return;
        box->setPosition(-(box->getContentSize().width + 20.0f / contentScale()), y);
        addChild(box, 2100);
    };
    // Low on the left, under the challenge-mission panel (which sits at half height) and above
    // the coin counter, so neither covers the other.
    weaponEdgeMsgBox = GameWeaponEdgeMsgBox::create(this);
    park(weaponEdgeMsgBox, designSize.height * 0.11f);
    sceneEdgeMsgBox = GameSceneEdgeMsgBox::create(this);
    park(sceneEdgeMsgBox, designSize.height * 0.11f);
    edgeMsgBoxManager->setWeaponBox(weaponEdgeMsgBox);
    edgeMsgBoxManager->setSceneBox(sceneEdgeMsgBox);
}

bool GameScene::realInit(bool, int sceneId) {
    runningBattle = this;
    SceneFlow::get().battleSceneId = sceneId;
    WindowRegistry::get().battleLayer = this;
    BattleHooks::seedBattle();
    setStateID(sceneId);
    setTouchEnabled(true);
    setThrough(false);

    schedule([this](float dt) { updateGame(dt); }, "updateGame");
    schedule([this](float dt) { updateZombie(dt); }, "updateZombie");
    schedule([this](float dt) { updateZombieMove(dt); }, "updateZombieMove");
    schedule([this](float dt) { SaveGameData(dt); }, 300.0f, "SaveGameData");
    schedule([this](float dt) { updateCollectedCoinsAndCrystals(dt); }, 1.5f,
             "updateCollectedCoinsAndCrystals");
    schedule([this](float dt) { playWaitEffect(dt); }, 4.0f, "playWaitEffect");
    schedule([this](float dt) { SendTalkingData(dt); }, 60.0f, "SendTalkingData");

    designSize = FitScene::instance()->getDesginSize();
    initBackground();
    setKeypadEnabled(true);
    ZombieDeadProManager::getInstance()->setPGameLayer(this);
    initFrames();
    initBlackWhiteImage();
    loadConfigFile();
    ZombieDeadProManager::getInstance()->OpenNewUsersBuff();
    ZombieDeadProManager::getInstance()->OpenOfflineBuff();

    NewUserFlag = true;
    MaxCoin = static_cast<unsigned>(engine::UserDefault::getInstance()->getIntegerForKey("MaxCoin", 0));

    WeaponMani = static_cast<int>(weaponList.size()) - 1;
    createCurrentWeapon();
    maniIndex = static_cast<int>(maniList.size()) - 1;
    CurrentMani = maniList.empty() ? 1u : static_cast<unsigned>(maniList.back().mani);

    buildHud();
    countDown = LowBalanceCountDown::create(this);
    storage()->setCurSceneId(static_cast<unsigned>(sceneId));
    // The challenge button follows this scene's missions, known only now.
    if (engine::Node* mission = getChildByTag(kTagChallengeMission))
        mission->setVisible(storage()->isSenceHasMisssion());
    knownBalance = storage()->getGloabalCurPlayerCoins();
    putOutOfflineReward();
    return true;
}

void GameScene::initBackground() {
    char name[64];
    std::snprintf(name, sizeof name, "UIElement/SceneImage/SceneBackground_%d.jpg", stateID);
    engine::Sprite* background = engine::Sprite::create(name);
    if (background == nullptr) {
        engine::log(engine::LogLevel::Warn, "GameScene", "scene %d has no background picture %s", stateID,
                    name);
        background = engine::Sprite::create("UIElement/SceneImage/SceneBackground_1.jpg");
    }
    if (background != nullptr) {
        const engine::Size size = background->getContentSize();
        background->setPosition(designSize.width / 2.0f, designSize.height / 2.0f);
        if (size.width > 0 && size.height > 0)
            background->setScaleX(designSize.width / size.width),
                background->setScaleY(designSize.height / size.height);
        addChild(background, -1);
    }
    SoundManager::getInstance()->PlayBackgroundMusic(
        stateID == 2 ? BackgroundSoundType(3) : BackgroundSoundType(2), true);
}

void GameScene::initFrames() {
    engine::Texture2D* bullets = engine::TextureCache::getInstance()->addImage("Bullets/BulletRes.png");
    if (bullets == nullptr)
        engine::log(engine::LogLevel::Error, "GameScene",
                    "Bullets/BulletRes.png is missing: bullets cannot fly");
    if (!engine::SpriteFrameCache::getInstance()->isSheetLoaded("Bullets/BulletRes.plist"))
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Bullets/BulletRes.plist");
    batchNodeBullets = engine::SpriteBatchNode::createWithTexture(bullets, 300);
    batchNodeBulletsBowb = engine::SpriteBatchNode::createWithTexture(bullets, 100);
    addChild(batchNodeBullets.get(), 1999);
    addChild(batchNodeBulletsBowb.get(), 2000);
}

void GameScene::initBlackWhiteImage() {
    engine::RefPtr<engine::Image> image(
        engine::Image::createWithFile("background/Bg_GameScene_Single_black_white.png"));
    if (!image) {
        engine::log(engine::LogLevel::Warn, "GameScene",
                    "background/Bg_GameScene_Single_black_white.png is missing: zombies may walk anywhere");
        return;
    }
    walkMaskWidth = image->getWidth();
    walkMaskHeight = image->getHeight();
    walkMask = image->getData();
}

int GameScene::getRGBType(const engine::Vec2& p) const {
    const engine::Vec2 factor = FitScene::instance()->getFactor();
    const int x = static_cast<int>(p.x * factor.x);
    const int y = static_cast<int>(p.y * factor.y);
    if (x < 0 || x >= 1024 || y < 0 || y >= 768) return 1;
    if (walkMask.empty() || x >= walkMaskWidth || (767 - y) >= walkMaskHeight) return 1;
    const std::size_t at = (static_cast<std::size_t>(767 - y) * walkMaskWidth + x) * 4;
    if (at + 2 >= walkMask.size()) return 1;
    return (walkMask[at] == 0 && walkMask[at + 1] == 0 && walkMask[at + 2] == 0) ? 0 : 1;
}

void GameScene::loadConfigFile() {
    tables = BattleConfigLoad::load(stateID, GameSettingInfo::getInstance(), *GameConfigLoad::getInstance());
    shotCounters.clear();
    for (const WeaponBullet& row : GameConfigLoad::getInstance()->WeaponBulletVec)
        shotCounters[static_cast<unsigned>(row.cost)] = 0;
    shotCounters[10000] = 0;
    sceneManiRows = tables.senceMani;
    waves = std::make_unique<BattleWaves>(
        *this, BattleWaves::Settings::fromGameSettings(GameSettingInfo::getInstance()), tables);
    // Only the very first wave of the installation takes the scene's first queue.
    waves->setFirstQueueForced(!InstallationFlags::firstQueueWaveDone());
    if (tables.birthProOf(stateID) == nullptr)
        engine::log(engine::LogLevel::Warn, "GameScene",
                    "scene %d has no row in config/zombiebirthpro.csv: no zombie will be born", stateID);
    updateWeaponAndManiVec();
}

void GameScene::updateWeaponAndManiVec() {
    const unsigned level = storage()->getGlobalCurPlayerLevel();
    UnlockConfig range{static_cast<int>(level), 1, 1, 1, 1, 0, 0, 0};
    for (const UnlockConfig& row : GameConfigLoad::getInstance()->UnlockConfigVec)
        if (row.level == static_cast<int>(level)) {
            range = row;
            break;
        }
    weaponList.clear();
    for (const WeaponBullet& row : GameConfigLoad::getInstance()->WeaponBulletVec)
        if (row.cost >= range.minWeaponCost && row.cost <= range.maxWeaponCost) weaponList.push_back(row);
    maniList.clear();
    for (const SenceMani& row : sceneManiRows)
        if (row.mani >= range.minMani && row.mani <= range.maxMani) maniList.push_back(row);
    if (weaponList.empty())
        engine::log(
            engine::LogLevel::Warn, "GameScene",
            "no weapon of config/weaponbulletconfig.csv costs %d to %d (level %u): the battle has no weapon",
            range.minWeaponCost, range.maxWeaponCost, level);
    if (maniList.empty())
        engine::log(engine::LogLevel::Warn, "GameScene",
                    "scene %d offers no multiplier from %d to %d: shots use multiplier 1", stateID,
                    range.minMani, range.maxMani);
}

void GameScene::refreshCurrentWeapon() {
    updateWeaponAndManiVec();
    WeaponMani = static_cast<int>(weaponList.size()) - 1;
    createCurrentWeapon();
    maniIndex = static_cast<int>(maniList.size()) - 1;
    CurrentMani = maniList.empty() ? 1u : static_cast<unsigned>(maniList.back().mani);
    refreshManiLabel();
}

void GameScene::updateWeaponBulletAndManiVec() {
    refreshCurrentWeapon();
    const unsigned level = storage()->getGlobalCurPlayerLevel();
    for (const UnlockConfig& row : GameConfigLoad::getInstance()->UnlockConfigVec) {
        if (row.level != static_cast<int>(level)) continue;
        showUnlockNotices(row, row.weaponNotice != 0, row.maniNotice != 0);
        break;
    }
}

void GameScene::showUnlockNotices(const UnlockConfig& row, bool weaponNotice, bool maniNotice) {
    const bool levelFive = row.level == 5;
    const engine::Vec2 target(designSize.width / 2.0f, designSize.height / 2.0f - 150.0f);
    auto place = [&](engine::Sprite* notice, unsigned sceneCode) {
        if (notice == nullptr) return;
        addChild(notice, 10000);
        notice->setPosition(designSize.width + notice->getContentSize().width, target.y);
        static_cast<UnlockNoticeSprite*>(notice)->playAction(target, sceneCode);
    };
    if (maniNotice && !weaponNotice) {
        if (!levelFive)
            place(UnlockManiNoticeSprite::create(CurrentMani), static_cast<unsigned>(row.sceneUnlock));
    } else if (!maniNotice && !weaponNotice && row.sceneUnlock > 0) {
        UnlockNoticeSprite::unlockScene(static_cast<unsigned>(row.sceneUnlock), this);
    } else if (weaponNotice && !levelFive && currentWeapon) {
        place(UnlockWeaponNoticeSprite::create(currentWeapon->getPlantType()),
              static_cast<unsigned>(row.sceneUnlock));
    }
}

void GameScene::createCurrentWeapon() {
    if (currentWeapon) {
        currentWeapon->removeFromBattle();
        currentWeapon = nullptr;
    }
    if (WeaponMani < 0 || WeaponMani >= static_cast<int>(weaponList.size())) return;
    Weapon* weapon = Weapon::createWithWeaponType(weaponList[WeaponMani], this);
    if (weapon == nullptr) return;
    currentWeapon = weapon;
    currentWeaponType = weapon->getPlantType();
    if (getChildByTag(kTagManiSprite) != nullptr || isRunning()) changeManiNotice(weapon->getCost());
}

// ------------------------------------------------------------------------------ head-up display

engine::MenuItem* GameScene::addButton(const std::string& normalFrame, const std::string& selectedFrame,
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
    addChild(menu, z, tag);
    return item;
}

void GameScene::buildHud() {
    const float s = contentScale();
    const float w = designSize.width;
    const float h = designSize.height;

    if (engine::Sprite* blue = makeSprite("BlueNum_0.png")) {
        blue->setScale(0.5f);
        blue->setPosition(w / 2.0f, 15.0f / s);
        blue->setVisible(false);
        addChild(blue, 100);
    }
    // The weapon rack: two halves beside the plant's foot, the right one mirrored and narrower. It
    // is drawn below the plant: the rack picture is opaque and would hide it.
    for (int side : {-1, 1}) {
        engine::Sprite* base = makeSprite("UIElement/UIpng/WeaponBackground.png");
        if (base == nullptr) continue;
        base->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
        base->setPosition(w / 2.0f, 0);
        base->setScaleX(side < 0 ? 0.75f : -0.6f);
        addChild(base, 1990);
    }

    addButton("AddWeaponType_Normal.png", "AddWeaponType_Selected.png", "battle.weapon.plus", kTagAddWeapon,
              2100, engine::Vec2(w / 2.0f + 92.0f / s, 36.0f / s), [this] { addWeaponType(); });
    addButton("ReduceWeaponType_Normal.png", "ReduceWeaponType_Selected.png", "battle.weapon.minus",
              kTagReduceWeapon, 2100, engine::Vec2(w / 2.0f - 92.0f / s, 36.0f / s),
              [this] { reduceWeaponType(); });

    // Coins: the icon on its frame, the rolling balance on its box beside it.
    if (engine::Sprite* box = makeSprite("CoinsAndCrystalsIconBox.png")) {
        box->setPosition(34.0f / s, 32.0f / s);
        addChild(box, 2111, kTagCoinIcon);
        if (engine::Sprite* coin = makeSprite("UIElement/UIpng/Coins.png")) {
            coin->setScale(0.8f);
            coin->setPosition(box->getContentSize().width / 2.0f, box->getContentSize().height / 2.0f);
            box->addChild(coin);
        }
    }
    if (engine::Sprite* count = makeSprite("CoinsAndCrystalsCountBox.png")) {
        count->setAnchorPoint(engine::Vec2(0, 0.5f));
        count->setPosition(58.0f / s, 32.0f / s);
        addChild(count, 2105);
    }
    coinsRollNumGroup = RollNumberGroup::createWithFatherLayer(this, 10);
    if (coinsRollNumGroup) {
        coinsRollNumGroup->setScale(1.2f);
        coinsRollNumGroup->setPosition(engine::Vec2(238.0f / s, 32.0f / s));
        coinsRollNumGroup->setValue(storage()->getGloabalCurPlayerCoins());
    }
    if (engine::Sprite* crystal = makeSprite("UIElement/UIpng/Crystals.png")) {
        crystal->setPosition(34.0f / s, 90.0f / s);
        crystal->setVisible(false);
        addChild(crystal, 2111, kTagCrystalIcon);
    }
    crystalRollNumGroup = RollNumberGroup::createWithFatherLayer(this, 9);
    if (crystalRollNumGroup) {
        crystalRollNumGroup->setPosition(engine::Vec2(238.0f / s, 90.0f / s));
        crystalRollNumGroup->setValue(storage()->getGlobalCurPlayerCrystals());
        crystalRollNumGroup->setVisible(false);
    }

    // The multiplier: its button with the "X%d" label on it.
    const engine::Vec2 maniAt(w / 2.0f + 162.0f / s, 36.0f / s);
    addButton("CoinsAndCrystalsIconBox.png", "CoinsAndCrystalsIconBox.png", "battle.mani", kTagManiButton,
              2110, maniAt, [this] { clickMani(); });
    maniLabel = engine::LabelBMFont::create("X1", "UIElement/Font/Maninumber.fnt");
    if (maniLabel != nullptr) {
        maniLabel->setPosition(maniAt);
        addChild(maniLabel, 2111, kTagManiLabel);
    }
    refreshManiLabel();

    buildSkillBar();

    if (PlayerLevel* bar = PlayerLevel::createPlayerLevel(this)) {
        playerLevel = bar;
        bar->setPosition(10.0f / s, h - bar->getContentSize().height - 6.0f / s);
        addChild(bar, 2, kTagLevelBar);
    }

    if (engine::MenuItem* mission = addButton(
            "UIElement/UIpng/challengemisson.png", "UIElement/UIpng/challengemisson.png", "battle.mission",
            kTagChallengeMission, 2000, engine::Vec2(w - 235.0f / s, h - 150.0f / s),
            [this] { MissionLayer::startChallengeMission(this); })) {
        engine::Node* menu = getChildByTag(kTagChallengeMission);
        menu->setVisible(storage()->isSenceHasMisssion());
        mission->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(0.3f, 0), engine::FadeTo::create(0.3f, 255),
                                     engine::DelayTime::create(2.0f))));
    }
    addButton("MainSceneSettings.png", "MainSceneSettings.png", "battle.settings", kTagSettingsButton, 2,
              engine::Vec2(w - 45.0f / s, h - 45.0f / s), [this] { clickGameSettings(); });
    addButton("ScreenCapture.png", "ScreenCapture.png", "battle.capture", kTagCaptureButton, 2,
              engine::Vec2(w - 125.0f / s, h - 45.0f / s), [] {});
    if (engine::Node* capture = getChildByTag(kTagCaptureButton)) capture->setVisible(false);

    // The statistics window and its button are built hidden: players never reach them, testers
    // open the window through the automation name.
    if (GameDataCollectLayer* stats = GameDataCollectLayer::create()) {
        stats->setVisible(false);
        addChild(stats, GameDataCollectLayer::kBattleZOrder);
        if (engine::MenuItem* open =
                addButton("MainSceneSettings.png", "MainSceneSettings.png", "battle.stats",
                          engine::Node::INVALID_TAG, 2, engine::Vec2(w - 205.0f / s, h - 45.0f / s),
                          [stats] { stats->showGameDataCollectLayer(); }))
            open->getParent()->setVisible(false);
    }

    if (currentWeapon) changeManiNotice(currentWeapon->getCost());
}

void GameScene::buildSkillBar() {
    const float s = contentScale();
    const float w = designSize.width;
    const float h = designSize.height;
    float barHeight = 0;
    for (int side : {0, 1}) {
        engine::Sprite* half = makeSprite("SkillBackground.png");
        if (half == nullptr) continue;
        barHeight = half->getContentSize().height;
        half->setAnchorPoint(engine::Vec2(side == 0 ? 1.0f : 0.0f, 1.0f));
        half->setPosition(w / 2.0f, h);
        if (side == 1) half->setFlipX(true);
        addChild(half, 10, side == 0 ? kTagSkillBarLeft : kTagSkillBarRight);
    }
    // Four icon frames, each holding its skill's button.
    const float spacing = 78.0f / s;
    const float coolDowns[4] = {LockTargetCDTime, AutoShootCDTime, FastShootCDTime, LockScreenCDTime};
    auto& stored = storage()->getSkillCDTimeArray();
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2 at(w / 2.0f + (static_cast<float>(i) - 1.5f) * spacing, h - barHeight / 2.0f);
        if (engine::Sprite* frame = makeSprite("SkillIcon.png")) {
            frame->setPosition(at);
            addChild(frame, 11, 27 + i);
        }
        const auto type = static_cast<CrystalSpellType>(i + 1);
        SkillButton* button = SkillButton::createSkillButton(
            coolDowns[i], "skillCounDown.png", "SkillIconBlue.png", "SkillIconRed.png", this, type);
        if (button == nullptr) continue;
        button->setPosition(at);
        addChild(button, 12, 49 + i);
        skillButtons[i] = button;
        const int saved = i + 1 < static_cast<int>(stored.size()) ? stored[i + 1] : 0;
        if (saved > 0) button->skillcontinue(static_cast<float>(saved));
    }
    setNormalSkillStatus(storage()->getGlobalCurPlayerLevel() > 4);
    addButton("zadan.png", "zadan.png", "battle.airstrike", kTagSpecialSkill, 2000,
              engine::Vec2(w - 60.0f / s, 150.0f / s), [this] { clickSpecialSkill(); });
    if (engine::LabelBMFont* count = engine::LabelBMFont::create("0", "UIElement/Font/Maninumber.fnt")) {
        count->setScale(0.7f);
        count->setPosition(w - 32.0f / s, 122.0f / s);
        addChild(count, 2001, kTagSpecialCount);
    }
    // The 7 s after a launch: a shade of the card's own outline sweeps off it like a clock hand.
    engine::Sprite* shade = ZombieArt::frameSprite("zadan.png");
    shade->setColor(engine::Color3B(0, 0, 0));
    shade->setOpacity(170);
    specialCoolDownTimer = engine::ProgressTimer::create(shade);
    specialCoolDownTimer->setType(engine::ProgressTimer::Type::RADIAL);
    specialCoolDownTimer->setReverseProgress(true);
    specialCoolDownTimer->setPosition(w - 60.0f / s, 150.0f / s);
    specialCoolDownTimer->setVisible(false);
    addChild(specialCoolDownTimer, 2002, kTagSpecialCoolDown);
    if (engine::Node* special = getChildByTag(kTagSpecialSkill))
        special->setVisible(storage()->getPlayerData().freshManGuideTag[13] != 0 &&
                            storage()->getGlobalCurPlayerAirPlaneAttackSkill() > 0);
}

void GameScene::refreshManiLabel() {
    if (maniLabel == nullptr) return;
    char text[32];
    std::snprintf(text, sizeof text, "X%u", CurrentMani);
    maniLabel->setString(text);
}

engine::Rect GameScene::hudRect(int tag) const {
    engine::Node* node = getChildByTag(tag);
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

// ----------------------------------------------------------------------------------------- frames

void GameScene::update(float dt) {
    dataBuffer.clear();
    dataBuffer << static_cast<uint32_t>(storage()->getGloabalCurPlayerCoins());
    dataBuffer << static_cast<uint8_t>(0);
    dataBuffer << static_cast<uint32_t>(storage()->getGlobalCurPlayerAirPlaneAttackSkill());
    dataBuffer << static_cast<uint32_t>(storage()->getGlobalCurPlayerCrystals());
    dataBuffer << static_cast<uint32_t>(storage()->getGlobalCurPlayerLevel());
    saveTimer = std::max(0.0f, saveTimer - dt);
    stepSpecialCoolDown(dt);
    refreshSpecialButton();
    float& noCoolDown = storage()->getPlayerData().noCDTimeLeft;
    noCoolDown = std::max(0.0f, noCoolDown - dt);
    takeNoCoolDownReward();
    noteBalanceChanges();
    GameLayerBase::update(dt);
}

void GameScene::reload() {
    const unsigned balance = storage()->getGloabalCurPlayerCoins();
    if (engine::Node* capture = getChildByTag(kTagCaptureButton)) capture->setVisible(false);
    if (balance > MaxCoin) MaxCoin = balance;
    if (balance == 0) {
        WorldPacket lost(12);
        lost << std::string("10000");
        sendAnalytics(lost);
        WorldPacket peak(14);
        peak << std::string("10000") << std::to_string(MaxCoin);
        sendAnalytics(peak);
        WorldPacket dead(15);
        dead << std::string("dead") << std::to_string(storage()->getGlobalCurPlayerLevel());
        sendAnalytics(dead);
        MaxCoin = 0;
    }
}

void GameScene::noteBalanceChanges() {
    // Coins that reached the record by other means than this battle's own bookings (the coin drops
    // credit the record when their last coin lands) are this battle's winnings.
    const unsigned balance = storage()->getGloabalCurPlayerCoins();
    if (balance > knownBalance) wonCoins += balance - knownBalance;
    knownBalance = balance;
}

void GameScene::updateGame(float) {
    if (playerLevel != nullptr && GameDataCollectMangager::getInstance()->getFireCount() == 10 &&
        storage()->getPlayerData().freshManGuideTag[13] == 0) {
        storage()->getPlayerData().freshManGuideTag[13] = 1;
        // The card flies to its button; the newcomer guide that would hold fire until it is pressed
        // belongs to the guide's cover layer, so play goes on meanwhile.
        DropSkillCard(1);
    }
    const std::vector<engine::RefPtr<Bullet>> flying(bullets);
    // Nothing moves during the hit test: each zombie's box is taken once, in list order.
    std::vector<std::pair<engine::RefPtr<Zombie>, engine::Rect>> boxes;
    boxes.reserve(getZombies().size());
    for (const engine::RefPtr<Zombie>& zombie : getZombies())
        if (!zombie->getCaught())
            boxes.emplace_back(zombie, shrinkRect(zombie->getZombieBoundingBox(), 1.0f, 1.0f));
    const float reach = 0.9f * designSize.height;
    const float s = contentScale();
    for (const engine::RefPtr<Bullet>& bullet : flying) {
        engine::Sprite* picture = bullet->getSpriteBullet();
        if (bullet->getHit() || picture == nullptr || !picture->isVisible()) continue;
        const engine::Vec2 at = picture->getPosition();
        if (getBulletDistace(at) >= reach) {
            picture->setVisible(false);
            continue;
        }
        Zombie* hitZombie = nullptr;
        for (const auto& [zombie, box] : boxes) {
            if (zombie->getCaught()) continue;
            if (box.containsPoint(at)) {
                hitZombie = zombie.get();
                break;
            }
        }
        if (hitZombie == nullptr) continue;
        if (lockSpellFlag == CrySpellOn && getTargetZombie() != nullptr && hitZombie != getTargetZombie())
            continue;
        hitZombie->setSlowStatus();
        hitZombie->Tint();

        const float bw = bullet->getBlastWidth() / s;
        const float bh = bullet->getBlastHeight() / s;
        const engine::Rect blast(at.x - bw / 2.0f, at.y - bh / 2.0f, bw, bh);
        const Zombie_Type type = hitZombie->getZombieType();
        const float deadPro = hitZombie->getDeadPro();
        const float woundAdd = hitZombie->getWoundAdd();
        const float woundMul = hitZombie->getWoundMul();
        const engine::Vec2 hitAt = hitZombie->getZombiePosition();
        const float hitHeight = hitZombie->getZombieBoundingBox().size.height;
        for (const engine::RefPtr<Zombie>& zombie : getZombieSnapshot()) {
            if (zombie->getCaught() || !blast.containsPoint(zombie->getZombiePosition())) continue;
            zombie->setSlowStatus();
            zombie->Tint();
            ZombieDeadProManager* odds = ZombieDeadProManager::getInstance();
            odds->CalculateZombieDeadPro(type, deadPro, bullet->getBulletK(), woundAdd, woundMul);
            if (odds->isZombieDead()) zombie->showCaught(bullet->getBulletType(), bullet->getBulletK(), 1);
        }
        bullet->showBowb(engine::Vec2(hitAt.x, hitAt.y + hitHeight / 2.0f));
    }
}

void GameScene::updateZombie(float dt) {
    if (currentWeapon && !currentWeapon->isAttacking()) {
        // Back to the waiting picture once the attack has ended (the waiting loop carries tag 5).
        if (currentWeapon->getSprite() && currentWeapon->getSprite()->getActionByTag(5) == nullptr)
            currentWeapon->WeaponWaitAnimate(currentWeaponType);
    }
    if (countDown) countDown->step(dt);
    if (waves) waves->step(dt);
}

int GameScene::getBirPosition() const {
    const int r = static_cast<int>(lrand48() % 100) + 1;
    int sum = 0;
    for (std::size_t i = 0; i < tables.zombiePos.size(); ++i) {
        const int weight = tables.zombiePos[i].weight;
        sum += weight;
        if (sum - weight <= r && r <= sum) return static_cast<int>(i);
    }
    return -1;
}

int GameScene::getBirthZombieType(int sceneId) const {
    const BirthPro* weights = tables.birthProOf(sceneId);
    if (weights == nullptr) return 0;
    const int r = static_cast<int>(lrand48() % 100) + 1;
    float sum = 0;
    for (std::size_t t = 0; t < weights->size(); ++t) {
        const float weight = (*weights)[t];
        sum += weight;
        if (sum - weight <= r && r <= sum) return static_cast<int>(t) + 1;
    }
    return 0;
}

const ZombiePos* GameScene::birthRowForNewZombie() {
    if (isBossState() && static_cast<int>(getZombies().size()) >= GameSettingInfo::getInstance().getInt(46))
        return nullptr;
    if (spawningFrozen()) return nullptr;
    const int position = getBirPosition();
    if (position < 0) {
        engine::log(engine::LogLevel::Info, "GameScene", "have not BirthPosition");
        return nullptr;
    }
    return &tables.zombiePos[position];
}

void GameScene::addNormalZombie() {
    const ZombiePos* row = birthRowForNewZombie();
    if (row == nullptr) return;
    const int type = getBirthZombieType(stateID);
    if (type < 1 || type > 29) return;
    addZombieAt(type, engine::Vec2(row->x, row->y), row->direction);
}

void GameScene::addSpecialZombie(int zombieType) {
    const ZombiePos* row = birthRowForNewZombie();
    if (row == nullptr) return;
    addZombieAt(zombieType, engine::Vec2(row->x, row->y), row->direction);
}

namespace {
float zombieGroupCounter = 0;  // Zombie_base_group: one number per new group
int nextGroupNumber() {
    zombieGroupCounter += 1;
    return static_cast<int>(zombieGroupCounter);
}
}  // namespace

Zombie* GameScene::spawnAtDesign(int type, const engine::Vec2& pos, Zombie_Group_Type group, int groupNum,
                                 int dir, float birdValue, int extraPayout) {
    if (type < 1 || type > 29) {
        engine::log(engine::LogLevel::Warn, "GameScene", "zombie type %d is outside 1 to 29: not born", type);
        return nullptr;
    }
    const engine::Vec2 factor = FitScene::instance()->getFactor();
    return Zombie::createGroupZombie(static_cast<Zombie_Type>(type), this,
                                     engine::Vec2(pos.x / factor.x, pos.y / factor.y), group, groupNum,
                                     static_cast<Zombie_Dir_Type>(dir & 7), birdValue, extraPayout);
}

Zombie* GameScene::addZombieAt(int type, const engine::Vec2& pos, int dir) {
    return spawnAtDesign(type, pos, Zombie_Group_Single, nextGroupNumber(), dir);
}

// Escort offsets (in units of the row's spacings a and b) for two, three and four escorts.
template <class Row>
void GameScene::addFormation(const std::vector<Row>& rows, Zombie_Group_Type group, int factor) {
    if (spawningFrozen() || rows.empty()) return;
    const Row& row = rows[static_cast<std::size_t>(lrand48()) % rows.size()];
    const float a = row.spaceA, b = row.spaceB;
    std::vector<engine::Vec2> offsets;
    if (factor == 2) offsets = {{0, a}, {0, -a}};
    if (factor == 3) offsets = {{-a, b}, {-a, -b}, {a, 0}};
    if (factor == 4) offsets = {{-a, 0}, {a, 0}, {0, b}, {0, -b}};
    const int groupNum = nextGroupNumber();
    const int escortType = row.types[1];
    const ZombieConfigInfo* escort = findZombieConfig(escortType);
    const float birdValue = escort ? escort->deadPro : 0.0f;
    const int extra = escort ? static_cast<int>(escort->golds) * factor : 0;
    spawnAtDesign(row.types[0], engine::Vec2(row.x, row.y), group, groupNum, row.direction, birdValue, extra);
    for (std::size_t i = 0; i < offsets.size(); ++i)
        spawnAtDesign(row.types[std::min<std::size_t>(i + 1, std::size(row.types) - 1)],
                      engine::Vec2(row.x + offsets[i].x, row.y + offsets[i].y), group, groupNum,
                      row.direction);
}

void GameScene::addUncleBirdZombie2() {
    addFormation(tables.uncleBird2, Zombie_Group_Bird2, 2);
}
void GameScene::addUncleBirdZombie3() {
    addFormation(tables.uncleBird3, Zombie_Group_Bird3, 3);
}
void GameScene::addUncleBirdZombie4() {
    addFormation(tables.uncleBird4, Zombie_Group_Bird4, 4);
}

bool GameScene::spawnFormation(int kind) {
    if (spawningFrozen()) return false;
    if (kind == 2) addUncleBirdZombie2();
    if (kind == 3) addUncleBirdZombie3();
    if (kind == 4) addUncleBirdZombie4();
    return true;
}

bool GameScene::spawnBoss(int zombieType) {
    // The boss that its warning announced comes at its time, however crowded the field: the crowd
    // limit of the boss state holds the ordinary flow back to make room for it. The lock screen and
    // the air strike only delay it.
    if (spawningFrozen()) return false;
    const int position = getBirPosition();
    if (position < 0) {
        engine::log(engine::LogLevel::Info, "GameScene", "have not BirthPosition");
        return true;
    }
    const ZombiePos& row = tables.zombiePos[position];
    addZombieAt(zombieType, engine::Vec2(row.x, row.y), row.direction);
    return true;
}

void GameScene::warnFormation(int warningKind) {
    const int k = warningKind - 16;
    int leader = 14, escort = 1;
    auto pick = [&](const auto& rows) {
        if (!rows.empty()) leader = rows.front().types[0], escort = rows.front().types[1];
    };
    if (k == 0) pick(tables.uncleBird2);
    if (k == 1) pick(tables.uncleBird3);
    if (k == 2) pick(tables.uncleBird4);
    WaveAnnouncer::showFormationWarning(this, warningKind, leader, escort);
}

void GameScene::addZombieQueue(int subQueueId, int releaseMode) {
    const int groupNum = nextGroupNumber();
    for (const ZombieQueueConfig& row : GameConfigLoad::getInstance()->ZombieQueueConfigVec) {
        if (row.subQueueId != subQueueId) continue;
        if (releaseMode != 1 && row.releaseFlag != 0) continue;
        const engine::Vec2 factor = FitScene::instance()->getFactor();
        // The table's speeds carry the heading in their sign; the zombie takes a direction and a speed.
        const Zombie_Dir_Type dir = row.move[2] < 0 ? Zombie_Dir_Left : Zombie_Dir_Right;
        Zombie::createGroupZombie(static_cast<Zombie_Type>(row.zombieType), this,
                                  engine::Vec2(row.x / factor.x, row.y / factor.y), Zombie_Group_Queue,
                                  groupNum, dir, 0, 0, row.move[0], row.move[1], std::fabs(row.move[2]),
                                  std::fabs(row.move[3]), row.value4);
    }
    if (waves) waves->noteQueueReleased();
    setQueueWaveRunning(waves && waves->isQueueMode());
}

void GameScene::showQueueBanner() {
    engine::RefPtr<GameScene> self(this);
    engine::Node* banner = WaveAnnouncer::showQueueBanner(this, [self] { self->resumeGameScene(); });
    pauseForWindow(banner);
}

void GameScene::startQueueWave() {
    setQueueWaveRunning(true);
    InstallationFlags::markFirstQueueWaveDone();
    const GameSettingInfo& settings = GameSettingInfo::getInstance();
    const float speedFactor = settings.getFloat(38);
    const float animFactor = settings.getFloat(39);
    for (const engine::RefPtr<Zombie>& zombie : getZombieSnapshot()) {
        if (zombie->getCaught() || zombie->getGroupType() == Zombie_Group_Queue) continue;
        zombie->setEscape(true);
        zombie->setSpeed(zombie->getBaseSpeed() * speedFactor);
        zombie->setSpeedY(zombie->getBaseSpeedY() * speedFactor);
        if (engine::Armature* armature = zombie->getArmature())
            armature->getAnimation()->setSpeedScale(zombie->getAniamateSpeed() * animFactor);
    }
}

float& GameScene::queueWaveTimer() {
    return storage()->getPlayerData().specialWaveTimer;
}

void GameScene::endQueueWave() {
    if (waves) waves->checkWaveEnd();
    setQueueWaveRunning(waves && waves->isQueueMode());
}

void GameScene::PlayBossComingEffect(int zombieType) {
    const ZombieConfigInfo* row = findZombieConfig(zombieType);
    if (row == nullptr || row->bossFlag < 2) return;
    setBossState(true);
    SoundManager::getInstance()->PlayBackgroundMusic(BackgroundSoundType(1), true);
    float factor = 1;
    for (const SenceInfo& scene : GameConfigLoad::getInstance()->SenceInfoVec)
        if (scene.sceneId == stateID) factor = scene.rewardFactor;
    WaveAnnouncer::showBossWarning(this, zombieType, row->bossFlag, static_cast<int>(row->golds * factor));
}

void GameScene::endBossState() {
    SoundManager::getInstance()->PlayBackgroundMusic(
        stateID == 2 ? BackgroundSoundType(3) : BackgroundSoundType(2), true);
}

void GameScene::updateZombieMove(float dt) {
    ZombieDeadProManager* odds = ZombieDeadProManager::getInstance();
    odds->updateDeadProAI(dt);
    odds->DeadProBuffDurationCheck(dt);
    odds->resetIncomingDecAI(dt);

    for (const engine::RefPtr<Bullet>& bullet : std::vector<engine::RefPtr<Bullet>>(bullets)) {
        engine::Sprite* picture = bullet->getSpriteBullet();
        if (bullet->getBulletShow() || picture == nullptr || !currentWeapon || !currentWeapon->getSprite())
            continue;
        if (!shrinkRect(currentWeapon->getSprite()->getBoundingBox(), 1.25f, 1.25f)
                 .containsPoint(picture->getPosition())) {
            picture->setVisible(true);
            bullet->setBulletShow(true);
        }
    }
    removeEscapedZombies();
    if (lockScreenSpellFlag == CrySpellOn) return;
    for (const engine::RefPtr<Zombie>& zombie : getZombieSnapshot()) {
        if (zombie->getCaught()) continue;
        zombie->move(dt);
        zombie->setZombieZorder();
        const engine::Rect box = zombie->getZombieBoundingBox();
        const engine::Vec2 at = zombie->getZombiePosition();
        const bool leftBlocked = getRGBType(engine::Vec2(box.getMinX(), at.y)) == 0;
        const bool rightBlocked = getRGBType(engine::Vec2(box.getMaxX(), at.y)) == 0;
        if (!leftBlocked && !rightBlocked) continue;
        const Zombie_Group_Type group = zombie->getGroupType();
        if (group == Zombie_Group_Queue) {
            turnQueueZombie(zombie.get(), leftBlocked, rightBlocked);
            continue;
        }
        if (zombie->getZombieDir() == Zombie_Dir_Down) continue;
        if (group == Zombie_Group_Bird2 || group == Zombie_Group_Bird3 || group == Zombie_Group_Bird4) {
            for (const engine::RefPtr<Zombie>& member : getZombieSnapshot())
                if (member->getGroupNum() == zombie->getGroupNum()) member->changeDirection(Zombie_Dir_Down);
        } else {
            zombie->changeDirection(Zombie_Dir_Down);
        }
    }
}

Zombie_Dir_Type GameScene::queueTurn(Zombie_Dir_Type dir, bool leftBlocked, bool rightBlocked) {
    // A queue keeps its line: it turns back the way it came on the level it walks (the climb or
    // descent of a slanted march is kept), and only when the black ground lies ahead of it. One
    // walking straight up or down steps away from the blocked side.
    switch (dir) {
        case Zombie_Dir_Left:
            return leftBlocked ? Zombie_Dir_Right : dir;
        case Zombie_Dir_LeftUp:
            return leftBlocked ? Zombie_Dir_RightUp : dir;
        case Zombie_Dir_LeftDown:
            return leftBlocked ? Zombie_Dir_RightDown : dir;
        case Zombie_Dir_Right:
            return rightBlocked ? Zombie_Dir_Left : dir;
        case Zombie_Dir_RightUp:
            return rightBlocked ? Zombie_Dir_LeftUp : dir;
        case Zombie_Dir_RightDown:
            return rightBlocked ? Zombie_Dir_LeftDown : dir;
        case Zombie_Dir_Up:
        case Zombie_Dir_Down:
            if (leftBlocked == rightBlocked) return dir;
            return leftBlocked ? Zombie_Dir_Right : Zombie_Dir_Left;
    }
    return dir;
}

void GameScene::turnQueueZombie(Zombie* zombie, bool leftBlocked, bool rightBlocked) {
    const Zombie_Dir_Type dir = zombie->getZombieDir();
    const Zombie_Dir_Type turned = queueTurn(dir, leftBlocked, rightBlocked);
    if (turned != dir) zombie->changeDirection(turned);
}

void GameScene::removeEscapedZombies() {
    for (const engine::RefPtr<Zombie>& zombie : getZombieSnapshot()) {
        if (zombie->getCaught()) continue;
        const engine::Vec2 at = zombie->getZombiePosition();
        const float width = zombie->getZombieBoundingBox().size.width;
        const int dir = zombie->getZombieDir();
        const bool headingLeft = dir == 0 || dir == 4 || dir == 5;
        const bool headingRight = dir == 1 || dir == 6 || dir == 7;
        if (at.y < 0 || (at.x < -width && headingLeft) || (at.x > designSize.width + width && headingRight)) {
            zombie->removeSelf();
            continue;
        }
        // Marching queue zombies go once every queue is out and none waits any more.
        if (zombie->getGroupType() == Zombie_Group_Queue && zombie->getInqueue() == 1 && waves &&
            waves->isQueueMode() && waves->isAllQueuesReleased() && getQueueCount(0) == 0)
            zombie->removeSelf();
    }
}

void GameScene::updateCollectedCoinsAndCrystals(float) {
    if (getCollectedCoins() != 0 && !showingCollectedCoins) {
        showCollectedAmount(getCollectedCoins(), true);
        setCollectedCoins(0);
    }
    if (getCollectedCrystals() != 0 && !showingCollectedCrystals) {
        showCollectedAmount(getCollectedCrystals(), false);
        setCollectedCrystals(0);
    }
}

void GameScene::showCollectedAmount(unsigned amount, bool coins) {
    const float s = contentScale();
    engine::Node* number = ZombieArt::jumpNumber(static_cast<int>(amount), !coins);
    if (number == nullptr) return;
    RollNumberGroup* display = coins ? coinsRollNumGroup.get() : crystalRollNumGroup.get();
    engine::Vec2 at = display ? display->getRollNumberGroupPosition() : engine::Vec2(100, 40);
    if (display) at.x += display->getRollNumberGroupContentSize().width * 1.2f + 10.0f / s;
    number->setAnchorPoint(engine::Vec2(0, 0));
    number->setPosition(at);
    number->setCascadeOpacityEnabled(true);
    number->setOpacity(0);
    addChild(number, 1000);
    (coins ? showingCollectedCoins : showingCollectedCrystals) = true;
    engine::RefPtr<GameScene> self(this);
    number->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseExponentialOut::create(engine::MoveBy::create(0.3f, engine::Vec2(0, 20.0f / s))),
            engine::EaseExponentialOut::create(engine::FadeIn::create(0.3f))),
        engine::DelayTime::create(0.4f), engine::EaseExponentialIn::create(engine::FadeOut::create(0.3f)),
        engine::CallFunc::create([self, coins] {
            (coins ? self->showingCollectedCoins : self->showingCollectedCrystals) = false;
        }),
        engine::RemoveSelf::create()));
}

void GameScene::SaveGameData(float) {
    storage()->SaveAllData();
}

void GameScene::playWaitEffect(float) {
    if (currentWeapon && !currentWeapon->isAttacking()) currentWeapon->WeaponWaitAnimate(currentWeaponType);
}

void GameScene::SendTalkingData(float) {
    for (const auto& [price, count] : shotCounters) {
        if (count == 0) continue;
        WorldPacket packet(TalkingDataThread::OpUse);
        packet << std::to_string(price) << static_cast<double>(count);
        sendAnalytics(packet);
    }
}

// ---------------------------------------------------------------------------------------- touches

bool GameScene::isOnHud(const engine::Vec2& p) {
    const float s = contentScale();
    uiTouched.reset();
    uiTouched[kTouchSettings] = hudRect(kTagSettingsButton).containsPoint(p);
    uiTouched[kTouchMission] = hudRect(kTagChallengeMission).containsPoint(p);
    uiTouched[kTouchMani] = hudRect(kTagManiButton).containsPoint(p);
    engine::Rect icons = hudRect(28);
    if (icons.size.width > 0) {
        const float wide = icons.size.width * 4 + 18.0f;
        icons = engine::Rect(hudRect(27).getMinX() - 9.0f, icons.origin.y, wide, icons.size.height);
    }
    uiTouched[kTouchSkills] = icons.containsPoint(p);
    uiTouched[kTouchAdd] = hudRect(kTagAddWeapon).containsPoint(p);
    uiTouched[kTouchReduce] = hudRect(kTagReduceWeapon).containsPoint(p);
    if (currentWeapon && currentWeapon->getSprite()) {
        const float x = currentWeapon->getSprite()->getPositionX();
        const engine::Rect weapon(x - 75.0f / s, 0, 150.0f / s, hudRect(kTagReduceWeapon).getMaxY());
        uiTouched[kTouchWeapon] = weapon.containsPoint(p);
    }
    uiTouched[kTouchSpecial] = hudRect(kTagSpecialSkill).containsPoint(p);
    return uiTouched.any();
}

bool GameScene::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!isVisible() || !isRunning()) return false;
    // A touch that began under the guide's cover presses at most the button in its hole: no shot.
    if (skillCardGuide) swallowLaunchTouch = true;
    if (!skillCardGuide) {
        const engine::Vec2 p = convertTouchToNodeSpace(touch);
        const bool onHud = isOnHud(p);
        if (!uiTouched[kTouchAdd] && !uiTouched[kTouchReduce] && !uiTouched[kTouchSkills] && currentWeapon) {
            currentWeapon->rotateToPoint(p);
            if (!onHud && CheckSpecialSkillStatus()) swallowLaunchTouch = true;
        }
        const unsigned price = currentWeapon ? currentWeapon->getCost() : 0;
        if (currentWeapon && !onHud && !specialSkillArmed &&
            static_cast<unsigned long long>(storage()->getGloabalCurPlayerCoins()) <
                static_cast<unsigned long long>(CurrentMani) * price)
            popNotice(kNoticeNotEnoughCoins);
        if (lockSpellFlag == CrySpellOn) selectTarget(p);
    }
    GameLayerBase::ccTouchBegan(touch, event);
    return true;
}

void GameScene::ccTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (!skillCardGuide && currentWeapon) {
        // No shot while the battle stands still (level-up, an open window, leaving).
        const bool standing = levelUpRunning || pausedForWindow || leaving;
        // The touch that launched the air strike fires no shot of its own.
        if (uiTouched.none() && !standing && !swallowLaunchTouch) fireWeapon();
        uiTouched.reset();
    }
    swallowLaunchTouch = false;
    GameLayerBase::ccTouchEnded(touch, event);
}

bool GameScene::fireWeapon() {
    if (!currentWeapon || levelUpRunning || pausedForWindow || leaving) return false;
    const bool fired = currentWeapon->fire();
    if (fired && WeaponMani != 0) {
        auto* stats = GameDataCollectMangager::getInstance();
        stats->setfireCountWithout1Mani(stats->getfireCountWithout1Mani() + 1);
    }
    return fired;
}

void GameScene::selectTarget(const engine::Vec2& p) {
    for (const engine::RefPtr<Zombie>& zombie : getZombies()) {
        if (zombie->getCaught()) continue;
        const int type = zombie->getZombieType();
        if (type == 1 || type == 2 || type == 3 || type == 5 || type == 6 || type == 7) continue;
        if (!zombie->getZombieBoundingBox().containsPoint(p)) continue;
        if (Zombie* old = getTargetZombie()) old->setIsTarget(false);
        zombie->setIsTarget(true);
        setTargetZombie(zombie.get());
        removeTargetImage();
        engine::Sprite* picture = ZombieArt::frameSprite(WaveAnnouncer::portraitFrame(type));
        picture->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        picture->setScale(0.5f);
        const engine::Rect plus = hudRect(kTagAddWeapon);
        picture->setPosition(plus.getMaxX() + 120.0f / contentScale(), 4.0f);
        addChild(picture, 2005, kTagTargetImage);
        return;
    }
}

void GameScene::removeTargetImage() {
    if (getChildByTag(kTagTargetImage) != nullptr) removeChildByTag(kTagTargetImage);
}

SkillButton* GameScene::getSkillButton(int type) const {
    return type >= 1 && type <= 4 ? skillButtons[type - 1] : nullptr;
}

void GameScene::ResetCrySkill() {
    for (SkillButton* button : skillButtons)
        if (button != nullptr) button->resetSkill();
}

void GameScene::takeNoCoolDownReward() {
    if (!InstallationFlags::noCoolDownRewardWaiting()) return;
    InstallationFlags::setNoCoolDownRewardWaiting(false);
    PlayerDataNode& record = storage()->getPlayerData();
    record.noCDTimeLeft = static_cast<float>(std::max(0, GameSettingInfo::getInstance().getInt(45)));
    ResetCrySkill();
}

void GameScene::setNormalSkillStatus(bool enabled) {
    normalSkillsEnabled = enabled;
    for (int i = 0; i < 4; ++i) {
        if (skillButtons[i] != nullptr) {
            skillButtons[i]->setVisible(enabled);
            skillButtons[i]->setEnabled(enabled);
        }
        if (engine::Node* frame = getChildByTag(27 + i)) frame->setVisible(enabled);
    }
    for (int tag : {kTagSkillBarLeft, kTagSkillBarRight})
        if (engine::Node* half = getChildByTag(tag)) half->setVisible(enabled);
}

void GameScene::onSkillStarted(CrystalSpellType) {}

void GameScene::showCentreNotice(int stringId) {
    BattleNotice::showLine(this, GameStringManager::getInstance()->getStringByID(stringId), 3001 + stringId,
                           1.0f, engine::Vec2(designSize.width / 2.0f, designSize.height / 2.0f));
}

void GameScene::refreshSpecialButton() {
    engine::Node* special = getChildByTag(kTagSpecialSkill);
    if (special == nullptr) return;
    const unsigned cards = static_cast<unsigned>(storage()->getVectorOfSpecialSkillInfo().size());
    if (auto* count = dynamic_cast<engine::LabelBMFont*>(getChildByTag(kTagSpecialCount))) {
        const std::string text = std::to_string(cards);
        if (count->getString() != text) count->setString(text);
        count->setVisible(special->isVisible() && cards > 0);
    }
    if (cards > 0 && !special->isVisible()) special->setVisible(true);
    if (auto* menu = dynamic_cast<engine::Menu*>(special); menu != nullptr && !menu->getChildren().empty())
        if (auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildren().front()))
            item->setEnabled(specialCoolDown <= 0 && !isAirStrikeRunning());
    // Out of coins for a shot with a card in store: the guide's cover points at the button until
    // the balance pays a shot again, or the button is pressed.
    const unsigned long long price =
        static_cast<unsigned long long>(CurrentMani) * (currentWeapon ? currentWeapon->getCost() : 0);
    const bool broke = cards > 0 && price > 0 && storage()->getGloabalCurPlayerCoins() < price;
    const bool wanted = broke && !isAirStrikeRunning() && getDoubleGoldFlag() != CrySpellOn &&
                        !specialSkillArmed && getChildByTag(kTagSkillCardCover) == nullptr;
    if (wanted)
        showSkillCardCover(kTagLowBalanceCover);
    else if (getChildByTag(kTagLowBalanceCover) != nullptr)
        removeChildByTag(kTagLowBalanceCover);
}

void GameScene::stepSpecialCoolDown(float dt) {
    if (specialCoolDown <= 0) return;
    specialCoolDown = std::max(0.0f, specialCoolDown - dt);
    if (specialCoolDownTimer != nullptr) {
        specialCoolDownTimer->setPercentage(specialCoolDown / kSpecialCoolDownSeconds * 100.0f);
        specialCoolDownTimer->setVisible(specialCoolDown > 0);
    }
    if (specialCoolDown > 0) return;
    // Ready again: the button flashes once.
    engine::Sprite* flash = ZombieArt::frameSprite("skillLightTencil.png");
    const engine::Rect button = hudRect(kTagSpecialSkill);
    flash->setPosition(button.getMidX(), button.getMidY());
    flash->setVisible(false);
    addChild(flash, 2003);
    flash->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Show::create(),
                                              engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
}

void GameScene::clickSpecialSkill() {
    SoundManager::getInstance()->PlaySoundEffect(SoundEffectType(3), false);
    if (isSunflowerRunning()) {
        showTextNotice(173, kTagNoticeSunflower);
        return;
    }
    skillCardGuide = false;
    if (specialSkillArmed || isAirStrikeRunning() || specialCoolDown > 0) return;
    if (!storage()->getVectorOfSpecialSkillInfo().empty()) skillprepare(0);
}

void GameScene::skillprepare(int source) {
    specialSkillArmed = true;
    armedSource = source;
    weaponBeforeStrike = WeaponMani;
    maniBeforeStrike = CurrentMani;
    setWeapon(500);
    if (source == 0 && !storage()->getVectorOfSpecialSkillInfo().empty())
        setMani(static_cast<unsigned>(storage()->getVectorOfSpecialSkillInfo().front().skillMani.getInt()));
    if (currentWeapon && currentWeapon->getSprite()) {
        engine::Sprite* twin = ZombieArt::frameSprite("doubelWeapon_1.png");
        twin->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        const engine::Vec2 at = currentWeapon->getSprite()->getPosition();
        twin->setPosition(at.x, at.y - 0.2f * currentWeapon->getSprite()->getContentSize().height);
        if (engine::Animate* loop = ZombieArt::frameAnimate("doubelWeapon_%d.png", 1, 4, 0.1f))
            twin->runAction(engine::RepeatForever::create(loop));
        addChild(twin, 2001, kTagStrikeWeapon);
    }
    engine::Sprite* finger = ZombieArt::frameSprite("guidefinger.png");
    finger->setRotation(-90);
    finger->setPosition(designSize.width / 2.0f, designSize.height / 2.0f);
    finger->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.5f), engine::ScaleTo::create(0.2f, 1.0f))));
    addChild(finger, 2001, kTagStrikeFinger);
}

bool GameScene::CheckSpecialSkillStatus() {
    if (!specialSkillArmed) return false;
    skillStart();
    return true;
}

void GameScene::skillStart() {
    specialSkillArmed = false;
    WeaponMani = weaponBeforeStrike;
    createCurrentWeapon();
    if (armedSource == 0) setMani(maniBeforeStrike);
    for (int tag : {kTagStrikeWeapon, kTagStrikeFinger})
        if (getChildByTag(tag) != nullptr) removeChildByTag(tag);
    specialCoolDown = kSpecialCoolDownSeconds;
    if (specialCoolDownTimer != nullptr) {
        specialCoolDownTimer->setPercentage(100.0f);
        specialCoolDownTimer->setVisible(true);
    }
    if (armedSource == 0)
        playAirPlayAttackSkill();
    else
        playSpecialSkillDirect(1);
}

void GameScene::launchPlane(const SpecialSkillInfo& card) {
    const unsigned sound = SoundManager::getInstance()->PlaySoundEffect(SoundEffectType(12), false);
    AirPlane* plane = AirPlane::createAirPlane("Airplane.png", this, card);
    if (plane == nullptr) return;
    plane->getAirPlaenSprite()->setPosition(designSize.width, designSize.height / 2.0f);
    addChild(plane, 0, kTagAirPlane);
    addChild(plane->getAirPlaenSprite(), AirPlane::kPlaneZOrder);
    plane->flyLine(5.0f, sound);
}

void GameScene::playAirPlayAttackSkill() {
    auto& cards = storage()->getVectorOfSpecialSkillInfo();
    if (cards.empty()) return;
    SpecialSkillInfo card = cards.front();
    if (card.useCurMani.getInt() != 0) card.skillMani = CurrentMani;
    launchPlane(card);
    storage()->deleteSpecialSkillInfoFromVec();
}

void GameScene::playSpecialSkillDirect(int cardType) {
    if (cardType != 1) return;
    launchPlane(SpecialSkillInfo(1, 1, CurrentMani, 1));
}

void GameScene::DropSkillCard(int cardType) {
    if (cardType != 1) return;
    storage()->addSpecialSkillInfoToVec(1, 0, CurrentMani, 0);
    engine::Sprite* card = ZombieArt::frameSprite("zadan.png");
    const engine::Vec2 weapon = weaponPosition();
    const float top = currentWeapon && currentWeapon->getSprite()
                          ? currentWeapon->getSprite()->getBoundingBox().getMaxY()
                          : weapon.y + 100.0f;
    card->setPosition(weapon.x, top + 250.0f);
    addChild(card, 3000);
    engine::RefPtr<GameScene> self(this);
    card->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.2f, engine::Vec2(0, -150.0f)), engine::DelayTime::create(0.5f),
        engine::MoveTo::create(1.0f, skillButtonPosition()), engine::CallFunc::create([self] {
            if (engine::Node* special = self->getChildByTag(kTagSpecialSkill)) special->setVisible(true);
            self->showSkillCardCover(kTagSkillCardCover);
        }),
        engine::RemoveSelf::create()));
}

void GameScene::showSkillCardCover(int tag) {
    if (leaving || getChildByTag(tag) != nullptr) return;
    const engine::Rect button = hudRect(kTagSpecialSkill);
    if (button.size.width <= 0 || button.size.height <= 0) return;
    GameGuideCoverLayer* cover =
        GameGuideCoverLayer::create(button.size, engine::Vec2(button.getMidX(), button.getMidY()), this,
                                    [this](bool on) { skillCardGuide = on; });
    if (cover != nullptr) addChild(cover, 2500, tag);
}

void GameScene::openRewardBox(unsigned payout, int kind, Zombie_Type type, Weapon_Type weapon, int bossFlag) {
    if (!leaving) GetRewardBox::create(this, payout, 2200, kind, type, weapon, bossFlag);
}

// -------------------------------------------------------------------------- weapon and multiplier

unsigned GameScene::getWeaponCostAt(int index) const {
    if (index < 0 || index >= static_cast<int>(weaponList.size())) return 0;
    return static_cast<unsigned>(weaponList[index].cost);
}

int GameScene::currentWeaponCost() const {
    return currentWeapon ? static_cast<int>(currentWeapon->getCost()) : 0;
}

engine::Vec2 GameScene::weaponPosition() {
    if (currentWeapon && currentWeapon->getSprite()) return currentWeapon->getSprite()->getPosition();
    return engine::Vec2(designSize.width / 2.0f, 40.0f / contentScale());
}

const ZombieConfigInfo* GameScene::findZombieConfig(int zombieType) const {
    return tables.zombieConfigOf(zombieType);
}

void GameScene::addWeaponType() {
    if (uiTouched[kTouchWeapon]) {
        uiTouched[kTouchWeapon] = false;
        return;
    }
    SoundManager::getInstance()->PlaySoundEffect(SoundEffectType(0), false);
    if (isSunflowerRunning()) {
        showTextNotice(144, kTagNoticeSunflower);
        return;
    }
    if (specialSkillArmed || getDoubleGoldFlag() == CrySpellOn || weaponList.empty()) return;
    WeaponMani = (WeaponMani + 1) % static_cast<int>(weaponList.size());
    createCurrentWeapon();
}

void GameScene::reduceWeaponType() {
    if (uiTouched[kTouchWeapon]) {
        uiTouched[kTouchWeapon] = false;
        return;
    }
    SoundManager::getInstance()->PlaySoundEffect(SoundEffectType(0), false);
    if (isSunflowerRunning()) {
        showTextNotice(144, kTagNoticeSunflower);
        return;
    }
    if (specialSkillArmed || getDoubleGoldFlag() == CrySpellOn || weaponList.empty()) return;
    const int count = static_cast<int>(weaponList.size());
    WeaponMani = (WeaponMani - 1 + count) % count;
    createCurrentWeapon();
}

void GameScene::clickMani() {
    if (specialSkillArmed) return;
    if (isSunflowerRunning()) {
        showTextNotice(190, kTagNoticeSunflower);
        return;
    }
    if (maniList.empty()) return;
    maniIndex = (maniIndex + 1) % static_cast<int>(maniList.size());
    CurrentMani = static_cast<unsigned>(maniList[maniIndex].mani);
    refreshManiLabel();
}

void GameScene::setWeapon(unsigned cost) {
    for (std::size_t i = 0; i < weaponList.size(); ++i)
        if (static_cast<unsigned>(weaponList[i].cost) == cost) {
            WeaponMani = static_cast<int>(i);
            createCurrentWeapon();
            return;
        }
    for (const WeaponBullet& row : GameConfigLoad::getInstance()->WeaponBulletVec)
        if (static_cast<unsigned>(row.cost) == cost) {
            if (currentWeapon) currentWeapon->removeFromBattle();
            currentWeapon = Weapon::createWithWeaponType(row, this);
            if (currentWeapon) {
                currentWeaponType = currentWeapon->getPlantType();
                changeManiNotice(static_cast<int>(cost));
            }
            return;
        }
}

void GameScene::setMani(unsigned mani) {
    CurrentMani = mani;
    refreshManiLabel();
}

void GameScene::changeManiNotice(int cost) {
    if (getChildByTag(kTagManiSprite) != nullptr) removeChildByTag(kTagManiSprite);
    engine::Node* number = createManiSprite(cost);
    if (number == nullptr || !currentWeapon || !currentWeapon->getSprite()) return;
    number->setScale(0.4f);
    const engine::Vec2 at = currentWeapon->getSprite()->getPosition();
    const engine::Size size = number->getContentSize();
    number->setPosition(at.x - size.width * 0.4f / 2.0f, at.y - size.height * 0.4f);
    addChild(number, 2101, kTagManiSprite);
}

engine::Node* GameScene::createManiSprite(int n) {
    return BattleNumbers::digitRow("BlueNum_%d.png", n, 1.5f, 10.0f);
}

// ---------------------------------------------------------------------------------------- notices

void GameScene::popNotice(NoticeType type) {
    const int tag = type == kNoticeOne ? kTagNotice1 : kTagNotice2;
    if (getChildByTag(tag) != nullptr) return;
    if (type == kNoticeNotEnoughCoins && getChildByTag(kTagNotice1) != nullptr) return;
    const char* text = GameStringManager::getInstance()->getStringByID(type == kNoticeOne ? 46 : 47);
    const float seconds = type == kNoticeOne ? 3.0f : 5.0f;
    BattleNotice::showBoard(
        this, text, tag, seconds,
        engine::Vec2(designSize.width / 2.0f, 3.0f * hudRect(kTagReduceWeapon).size.height));
}

void GameScene::showTextNotice(int stringId, int tag) {
    if (getChildByTag(tag) != nullptr) return;
    BattleNotice::showLine(
        this, GameStringManager::getInstance()->getStringByID(stringId), tag, 1.0f,
        engine::Vec2(designSize.width / 2.0f, 3.0f * hudRect(kTagReduceWeapon).size.height));
}

// ------------------------------------------------------------------------------- pause and leaving

void GameScene::stopWeaponAndSkill() {
    for (int tag : {49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 71})
        if (engine::Node* node = getChildByTag(tag)) node->pauseSchedulerAndActionsRecursive();
}

void GameScene::resumeWeaponAndSkill() {
    for (int tag : {49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 71})
        if (engine::Node* node = getChildByTag(tag)) node->resumeSchedulerAndActionsRecursive();
}

void GameScene::resumeGameScene() {
    pausedForWindow = false;
    resumeSchedulerAndActionsRecursive();
    resumeWeaponAndSkill();
}

void GameScene::pauseForWindow(engine::Node* window) {
    pausedForWindow = true;
    stopWeaponAndSkill();
    pauseSchedulerAndActionsRecursive();
    if (window != nullptr) window->resumeSchedulerAndActionsRecursive();
}

void GameScene::clickGameSettings() {
    if (leaving || pausedForWindow || levelUpRunning) return;
    stopWeaponAndSkill();
    storage()->SaveAllData();
    pausedForWindow = true;
    pauseSchedulerAndActionsRecursive();
    engine::RefPtr<GameScene> self(this);
    if (!BattleHooks::openSettings(
            this, [self] { self->resumeGameScene(); }, [self] { self->BackToMainScene(); })) {
        resumeGameScene();
    }
}

void GameScene::keyBackClicked() {
    engine::log(engine::LogLevel::Info, "GameScene", "%s", "GameScene::keyBackClicked()-0");
    SceneFlow& flow = SceneFlow::get();
    // A mini game on the battle holds the coins of its round: it closes by its own button.
    if (leaving || flow.backKeyBusy || BattleHooks::isMiniGameOpen()) return;
    flow.backKeyBusy = true;
    engine::log(engine::LogLevel::Info, "GameScene", "%s", "GameScene::keyBackClicked()-1");
    SoundManager::getInstance()->stopAllEffect();
    const int text = storage()->isSenceHasMisssion() ? 88 : 179;
    engine::RefPtr<GameScene> self(this);
    BattleNotice::showQuestion(this, GameStringManager::getInstance()->getStringByID(text), kTagExitBox,
                               [self] { self->BackToMainScene(); });
}

void GameScene::playLuckyWheelEntry() {
    stopWeaponAndSkill();
    engine::RefPtr<GameScene> self(this);
    EffectManager::getInstance()->PlayLuckywheelIntoEffect(this, 20000, [self] {
        if (!self->leaving) BattleHooks::openMiniGame(BattleHooks::kLuckyWheel, self.get(), 0);
    });
}

void GameScene::playScaleGameEntry(unsigned stake) {
    stopWeaponAndSkill();
    engine::RefPtr<GameScene> self(this);
    EffectManager::getInstance()->PlayScalegameIntoEffect(this, 20000, [self, stake] {
        if (!self->leaving) BattleHooks::openMiniGame(BattleHooks::kScaleGame, self.get(), stake);
    });
}

void GameScene::BackToMainScene() {
    if (leaving) return;
    leaving = true;
    setKeypadEnabled(false);
    engine::log(engine::LogLevel::Info, "GameScene", "%s", "GameScene::BackToMainScene()-0");
    WindowsAMaskLayerManager::getInstance()->removeMaskLayer();
    SceneFlow& flow = SceneFlow::get();
    flow.backToSceneSelect = true;
    flow.backKeyBusy = false;
    engine::log(engine::LogLevel::Info, "GameScene", "%s", "GameScene::BackToMainScene()-1");
    storage()->SaveAllData();
    flow.StartSceneWithState(SceneTagMain);
}

// ---------------------------------------------------------------------------------------- rewards

unsigned GameScene::offlineRewardFor(long long seconds) {
    if (seconds >= 14400) return 1200;
    if (seconds >= 60) return static_cast<unsigned>(seconds / 60) * 5;
    return 0;
}

void GameScene::putOutOfflineReward() {
    const long long login = storage()->getLoginTime();
    const long long offline = storage()->getOfflineTime();
    const long long seconds = std::max(0LL, login - offline);
    const unsigned amount = offlineRewardFor(seconds);
    if (amount == 0) return;
    // The span is paid once: a second battle entered without going away again pays nothing.
    storage()->setOfflineTime(static_cast<unsigned>(login));
    WorldPacket packet(9);
    packet << static_cast<double>(amount) << std::string("104");
    sendAnalytics(packet);
    engine::RefPtr<GameScene> self(this);
    OfflineRewardPanel::play(this, amount, [self, amount] { self->creditCoins(amount); });
}

void GameScene::creditCoins(unsigned coins) {
    noteBalanceChanges();
    storage()->setGlobalCurPlayerCoins(storage()->getGloabalCurPlayerCoins() + coins);
    wonCoins += coins;
    knownBalance = storage()->getGloabalCurPlayerCoins();
    if (coinsRollNumGroup) coinsRollNumGroup->setValue(knownBalance);
}

void GameScene::onShotPaid(unsigned price, unsigned charged) {
    spentCoins += charged;
    knownBalance = storage()->getGloabalCurPlayerCoins();
    shotCounters[price] += 1;
    if (coinsRollNumGroup) coinsRollNumGroup->setValue(knownBalance);
}

void GameScene::showCoinBalance(unsigned coins) {
    noteBalanceChanges();
    if (coinsRollNumGroup) coinsRollNumGroup->setValue(coins);
}

void GameScene::showCrystalBalance(unsigned crystals) {
    if (crystalRollNumGroup) crystalRollNumGroup->setValue(crystals);
}

bool GameScene::isCountDownRunning() const {
    return countDown && countDown->isRunning();
}

void GameScene::addBullet(Bullet* bullet) {
    bullets.emplace_back(bullet);
}

void GameScene::removeBullet(Bullet* bullet) {
    auto it =
        std::find_if(bullets.begin(), bullets.end(), [bullet](const auto& b) { return b.get() == bullet; });
    if (it != bullets.end()) bullets.erase(it);
}

GameScene::~GameScene() {
    engine::UserDefault::getInstance()->setIntegerForKey("MaxCoin", static_cast<int>(MaxCoin));
    engine::UserDefault::getInstance()->flush();
    for (auto& bullet : bullets) bullet->setGameLayer(nullptr);
    bullets.clear();
    if (runningBattle == this) runningBattle = nullptr;
    if (WindowRegistry::get().battleLayer == this) WindowRegistry::get().battleLayer = nullptr;
    if (ZombieDeadProManager::getInstance()->getPGameLayer() == this)
        ZombieDeadProManager::getInstance()->setPGameLayer(nullptr);
}
