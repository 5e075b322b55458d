// The battle layer, composing its rules, spawner, head-up display and air strike. Sections: building
// (realInit and its steps), per-frame work (display data, the hit test), waves and births, touches,
// skills, weapon and multiplier, notices, pause and leaving, rewards.
#include "battle/GameScene.h"

#include <algorithm>
#include <cstdio>

#include "app/FitScene.h"
#include "app/GameLayer.h"
#include "app/GameRandom.h"
#include "app/SceneFlow.h"
#include "app/WindowRegistry.h"
#include "battle/BattleAchievements.h"
#include "battle/BattleAirStrike.h"
#include "battle/BattleAnalytics.h"
#include "battle/BattleHitTest.h"
#include "battle/BattleHooks.h"
#include "battle/BattleHud.h"
#include "battle/BattleRecorder.h"
#include "battle/BattleRules.h"
#include "battle/BattleSpawner.h"
#include "battle/Bullet.h"
#include "battle/EdgeMsgBoxManager.h"
#include "battle/FieldBackdrop.h"
#include "battle/GetRewardBox.h"
#include "battle/LowBalanceCountDown.h"
#include "battle/OfflineRewardPanel.h"
#include "battle/PlayerLevel.h"
#include "battle/SkillButton.h"
#include "battle/Weapon.h"
#include "data/GameConfigLoad.h"
#include "data/GameSettingInfo.h"
#include "effects/SoundManager.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Touch.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteBatchNode.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/services/UserDefault.h"
#include "guide/GameFreshManGuideStep.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "progress/InstallationFlags.h"
#include "zombie/Zombie.h"
#include "zombie/ZombieDeadProManager.h"

thread_local unsigned MaxCoin = 0;
thread_local bool NewUserFlag = false;

namespace {
thread_local GameScene* runningBattle = nullptr;

GameStorageManager* storage() {
    return GameStorageManager::getInstance();
}

}  // namespace

// ----------------------------------------------------------------------------------------- building

GameScene::GameScene() = default;

GameScene* GameScene::create(int sceneId) {
    return engine::createWith<GameScene>([&](GameScene& scene) { return scene.init(sceneId); });
}

void GameScene::registerBattleLayerFactory() {
    GameLayer::setBattleLayerFactory([](int sceneId) -> engine::Node* { return GameScene::create(sceneId); });
}

GameScene* GameScene::getRunningBattle() {
    return runningBattle;
}

bool GameScene::init(int sceneId) {
    if (!GameLayerBase::init()) return false;
    BattleRecorder::getInstance().battleBuilding(sceneId);
    hud = std::make_unique<BattleHud>(*this);
    airStrike = std::make_unique<BattleAirStrike>(*this, *hud);
    arsenal = std::make_unique<BattleArsenal>(*this, *hud);
    pause = std::make_unique<BattlePauseFlow>(*this);
    input = std::make_unique<BattleTouchInput>(*this, *hud);
    skillHelp = std::make_unique<BattleSkillHelp>(*this, *hud);
    edgeMsgBoxManager = EdgeMsgBoxManager::create(this);
    if (edgeMsgBoxManager != nullptr) addChild(edgeMsgBoxManager, 2100);
    if (!realInit(false, sceneId)) return false;
    hud->buildEdgeBoxes();
    BattleHooks::addPanels(this);
    BattleHooks::buildMiniGames(this);
    return true;
}

bool GameScene::realInit(bool, int sceneId) {
    runningBattle = this;
    SceneFlow::get().battleSceneId = sceneId;
    WindowRegistry::get().battleLayer = this;
    BattleHooks::seedBattle();
    BattleRecorder::getInstance().battleSeeded();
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
    loadConfigFile();
    initBlackWhiteImage();
    ZombieDeadProManager::getInstance()->OpenNewUsersBuff();
    ZombieDeadProManager::getInstance()->OpenOfflineBuff();

    NewUserFlag = true;
    MaxCoin = static_cast<unsigned>(engine::UserDefault::getInstance()->getIntegerForKey("MaxCoin", 0));

    arsenal->selectLast();

    hud->build(storage()->getGloabalCurPlayerCoins(), storage()->getGlobalCurPlayerCrystals(),
               storage()->isSenceHasMisssion(), storage()->getGlobalCurPlayerLevel(),
               arsenal->getCurrentWeapon());
    countDown = LowBalanceCountDown::create(this);
    storage()->setCurSceneId(static_cast<unsigned>(sceneId));
    // The challenge button follows this scene's missions, known only now.
    if (engine::Node* mission = getChildByTag(kTagChallengeMission))
        mission->setVisible(storage()->isSenceHasMisssion());
    rules->startAccount();
    achievements = std::make_unique<BattleAchievements>(*this);
    putOutOfflineReward();
    return true;
}

void GameScene::initBackground() {
    char name[64];
    std::snprintf(name, sizeof name, "UIElement/SceneImage/SceneBackground_%d.jpg", stateID);
    if (FieldBackdrop::add(this, name, -1) == nullptr) {
        engine::log(engine::LogLevel::Warn, "GameScene", "scene %d has no background picture %s", stateID,
                    name);
        FieldBackdrop::add(this, "UIElement/SceneImage/SceneBackground_1.jpg", -1);
    }
    SoundManager::getInstance()->PlayBackgroundMusic(
        stateID == 2 ? BackgroundSoundType(3) : BackgroundSoundType(2), true);
}

void GameScene::initFrames() {
    engine::Texture2D* bullets = engine::TextureCache::getInstance()->addImage("Bullets/BulletRes.png");
    if (bullets == nullptr)
        engine::log(engine::LogLevel::Error, "GameScene",
                    "Bullets/BulletRes.png is missing: bullets cannot fly");
    // The frame cache outlives a battle, so a later battle finds the sheet loaded and does not
    // read it again.
    if (!engine::SpriteFrameCache::getInstance()->isSheetLoaded("Bullets/BulletRes.plist"))
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Bullets/BulletRes.plist");
    // A batch node draws from one texture, so both nodes share the bullet picture. The second lies
    // one z step higher and is drawn over the first.
    batchNodeBullets = engine::SpriteBatchNode::createWithTexture(bullets, 300);
    batchNodeBulletsBowb = engine::SpriteBatchNode::createWithTexture(bullets, 100);
    addChild(batchNodeBullets.get(), 1999);
    addChild(batchNodeBulletsBowb.get(), 2000);
}

void GameScene::loadConfigFile() {
    GameConfigLoad* config = GameConfigLoad::getInstance();
    rules = std::make_unique<BattleRules>(
        storage()->getPlayerData(), BattleConfigLoad::load(stateID, GameSettingInfo::getInstance(), *config),
        config->WeaponBulletVec, config->UnlockConfigVec, *ZombieDeadProManager::getInstance(),
        *GameDataCollectMangager::getInstance());
    hitTest = std::make_unique<BattleHitTest>(*this, *rules);
    spawner = std::make_unique<BattleSpawner>(*this, rules->getTables(), rules->getRecord(), stateID,
                                              [] { return GameRandom::next(); });
    arsenal->updateLists();
}

// ----------------------------------------------------------------------------------------- frames

void GameScene::update(float dt) {
    battleSeconds += dt;
    dataBuffer.clear();
    dataBuffer << static_cast<uint32_t>(storage()->getGloabalCurPlayerCoins());
    dataBuffer << static_cast<uint8_t>(BattleHooks::isScreenCaptureOffered() ? 1 : 0);
    dataBuffer << static_cast<uint32_t>(storage()->getGlobalCurPlayerAirPlaneAttackSkill());
    dataBuffer << static_cast<uint32_t>(storage()->getGlobalCurPlayerCrystals());
    dataBuffer << static_cast<uint32_t>(storage()->getGlobalCurPlayerLevel());
    saveTimer = std::max(0.0f, saveTimer - dt);
    airStrike->step(dt);
    float& noCoolDown = storage()->getPlayerData().noCDTimeLeft;
    noCoolDown = std::max(0.0f, noCoolDown - dt);
    takeNoCoolDownReward();
    noteBalanceChanges();
    GameLayerBase::update(dt);
}

void GameScene::clickScreenCapture() {
    // The picture the share of type 2 sends: the battle as it stands, in the writable folder.
    auto* renderer = dynamic_cast<engine::Renderer*>(engine::Director::getInstance()->getFrameRenderer());
    if (renderer == nullptr) return;
    const std::string path = BattleHooks::screenCapturePath();
    if (path.empty() || !renderer->saveScreenshot(path)) return;
    BattleHooks::screenCaptured();
}

void GameScene::reload() {
    const unsigned balance = storage()->getGloabalCurPlayerCoins();
    if (engine::Node* capture = getChildByTag(kTagCaptureButton))
        capture->setVisible(BattleHooks::isScreenCaptureOffered());
    BattleAnalytics::noteBalance(balance, storage()->getGlobalCurPlayerLevel());
}

void GameScene::noteBalanceChanges() {
    // The coin drops credit the record when their last coin lands: the rules count them won.
    rules->noteBalance();
    storage()->getAchievements().noteBattleWon(static_cast<long long>(rules->getWonCoins()));
}

void GameScene::updateGame(float) {
    if (hud->getPlayerLevel() != nullptr && GameDataCollectMangager::getInstance()->getFireCount() == 10 &&
        storage()->getPlayerData().freshManGuideTag[FreshManGuideStep_SkillCard] == 0) {
        storage()->getPlayerData().freshManGuideTag[FreshManGuideStep_SkillCard] = 1;
        // The card flies to its button; the newcomer guide that would hold fire until it is pressed
        // belongs to the guide's cover layer, so play goes on meanwhile.
        DropSkillCard(1);
    }
    hitTest->step();
}

void GameScene::updateZombie(float dt) {
    Weapon* weapon = arsenal->getCurrentWeapon();
    if (weapon && !weapon->isAttacking()) {
        // Back to the waiting picture once the attack has ended (the waiting loop carries tag 5).
        if (weapon->getSprite() && weapon->getSprite()->getActionByTag(5) == nullptr)
            weapon->WeaponWaitAnimate(arsenal->getCurrentWeaponType());
    }
    if (countDown) countDown->step(dt);
    spawner->step(dt);
}

BattleWaves* GameScene::getWaves() const {
    return spawner ? &spawner->getWaves() : nullptr;
}
void GameScene::endBossState() {
    SoundManager::getInstance()->PlayBackgroundMusic(
        stateID == 2 ? BackgroundSoundType(3) : BackgroundSoundType(2), true);
}

void GameScene::updateZombieMove(float dt) {
    rules->stepOdds(dt);
    Weapon* weapon = arsenal->getCurrentWeapon();
    for (const engine::RefPtr<Bullet>& bullet : std::vector<engine::RefPtr<Bullet>>(bullets)) {
        engine::Sprite* picture = bullet->getSpriteBullet();
        if (bullet->getBulletShow() || picture == nullptr || !weapon || !weapon->getSprite()) continue;
        // A bullet starts at the plant's muzzle: it shows (and may hit) from the first frame it lies
        // over the plant, so a zombie standing close to the plant is not shot through.
        if (shrinkRect(weapon->getSprite()->getBoundingBox(), 1.25f, 1.25f)
                .containsPoint(picture->getPosition())) {
            picture->setVisible(true);
            bullet->setBulletShow(true);
        }
    }
    spawner->moveZombies(dt);
}

void GameScene::updateCollectedCoinsAndCrystals(float) {
    unsigned coins = getCollectedCoins();
    unsigned crystals = getCollectedCrystals();
    hud->showCollected(coins, crystals);
    setCollectedCoins(coins);
    setCollectedCrystals(crystals);
}

void GameScene::SaveGameData(float) {
    storage()->SaveAllData();
}

void GameScene::playWaitEffect(float) {
    Weapon* weapon = arsenal->getCurrentWeapon();
    if (weapon && !weapon->isAttacking()) weapon->WeaponWaitAnimate(arsenal->getCurrentWeaponType());
}

void GameScene::SendTalkingData(float) {
    BattleAnalytics::sendShotCounts(*rules);
}

// ---------------------------------------------------------------------------------------- touches

void GameScene::onEnter() {
    GameLayerBase::onEnter();
    BattleRecorder::getInstance().battleEntered(*this);
}

bool GameScene::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!isVisible() || !isRunning()) return false;
    input->began(convertTouchToNodeSpace(touch));
    GameLayerBase::ccTouchBegan(touch, event);
    return true;
}

void GameScene::ccTouchEnded(engine::Touch* touch, engine::Event* event) {
    input->ended();
    GameLayerBase::ccTouchEnded(touch, event);
}

void GameScene::takeNoCoolDownReward() {
    if (!InstallationFlags::noCoolDownRewardWaiting()) return;
    InstallationFlags::setNoCoolDownRewardWaiting(false);
    PlayerDataNode& record = storage()->getPlayerData();
    record.noCDTimeLeft = static_cast<float>(
        std::max(0, GameSettingInfo::getInstance().getInt(GameSetting::NoCoolDownSeconds)));
    ResetCrySkill();
}

void GameScene::openRewardBox(unsigned payout, int kind, Zombie_Type type, Weapon_Type weapon, int bossFlag) {
    if (!isLeaving()) GetRewardBox::create(this, payout, 2200, kind, type, weapon, bossFlag);
}

// -------------------------------------------------------------------------- weapon and multiplier

void GameScene::addWeaponType() {
    if (!input->takeWeaponTouch()) arsenal->stepWeapon(+1);
}

void GameScene::reduceWeaponType() {
    if (!input->takeWeaponTouch()) arsenal->stepWeapon(-1);
}

void GameScene::clickMani() {
    arsenal->stepMani();
}

engine::Node* GameScene::createManiSprite(int n) {
    return BattleHud::createManiSprite(n);
}

// ------------------------------------------------------------------------------- pause and leaving

void GameScene::refreshAchievementBadge() {
    if (achievements) achievements->refreshBadge();
}

void GameScene::keyBackClicked() {
    engine::log(engine::LogLevel::Debug, "GameScene", "%s", "GameScene::keyBackClicked()-0");
    BattleRecorder::getInstance().noteInput(BattleRecord::InputKind::BackKey);
    pause->askToLeave();
}

void GameScene::AddScaleLayer(int amount) {
    BattleHooks::openMiniGame(BattleHooks::kScaleGame, this, static_cast<unsigned>(std::max(0, amount)));
}

// ---------------------------------------------------------------------------------------- rewards

void GameScene::putOutOfflineReward() {
    OfflineRewardPanel::putOut(this);
}

void GameScene::payShot(Weapon_Type plant, unsigned price, unsigned copies) {
    rules->pay(plant, price, CurrentMani, copies);
    hud->showCoins(rules->balance());
    if (PlayerLevel* level = hud->getPlayerLevel()) level->PlayerUpdateCheck();
}

unsigned long long GameScene::getSpentCoins() const {
    return rules ? rules->getSpentCoins() : 0;
}

unsigned long long GameScene::getWonCoins() const {
    return rules ? rules->getWonCoins() : 0;
}

void GameScene::showCoinBalance(unsigned coins) {
    noteBalanceChanges();
    hud->showCoins(coins);
}

bool GameScene::isCountDownRunning() const {
    return countDown && countDown->isRunning();
}

// The list holds a reference, so a bullet lives at least until removeBullet() takes it out or the
// scene ends.
void GameScene::addBullet(Bullet* bullet) {
    bullets.emplace_back(bullet);
}

void GameScene::removeBullet(Bullet* bullet) {
    auto it =
        std::find_if(bullets.begin(), bullets.end(), [bullet](const auto& b) { return b.get() == bullet; });
    // A bullet that is not in the list is ignored, so removing it twice does no harm. The erase
    // may drop the last reference; the bullet should not be used after it by a caller without its
    // own.
    if (it != bullets.end()) bullets.erase(it);
}

GameScene::~GameScene() {
    BattleRecorder::getInstance().battleGone(*this);
    engine::UserDefault::getInstance()->setIntegerForKey("MaxCoin", static_cast<int>(MaxCoin));
    engine::UserDefault::getInstance()->flush();
    for (auto& bullet : bullets) bullet->setGameLayer(nullptr);
    bullets.clear();
    if (runningBattle == this) runningBattle = nullptr;
    if (WindowRegistry::get().battleLayer == this) WindowRegistry::get().battleLayer = nullptr;
    if (ZombieDeadProManager::getInstance()->getPGameLayer() == this)
        ZombieDeadProManager::getInstance()->setPGameLayer(nullptr);
}
