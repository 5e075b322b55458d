#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/GameLayerBase.h"
#include "battle/BattleAirStrike.h"
#include "battle/BattleArsenal.h"
#include "battle/BattleHud.h"
#include "battle/BattlePauseFlow.h"
#include "battle/BattleRules.h"
#include "battle/BattleSkillHelp.h"
#include "battle/BattleSpawner.h"
#include "battle/BattleTouchInput.h"
#include "battle/BattleWaves.h"
#include "data/BattleConfigLoad.h"
#include "data/BattleSettings.h"
#include "data/ConfigRecords.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "progress/SpecialSkillInfo.h"
#include "progress/WeaponType.h"
#include "zombie/ZombieBattleHost.h"
#include "zombie/ZombieEnums.h"

namespace engine {
class LabelBMFont;
class Menu;
class MenuItem;
class Node;
class ProgressTimer;
class Sprite;
class SpriteBatchNode;
}  // namespace engine
class BattleAchievements;
class BattleHitTest;
class Bullet;
class SkillButton;
enum class CrystalSpellType : int;
class EdgeMsgBoxManager;
class LowBalanceCountDown;
class GameWeaponEdgeMsgBox;
class GameSceneEdgeMsgBox;
class PlayerLevel;
class RollNumberGroup;
class Weapon;
class Zombie;

// Highest coin balance seen since the balance last reached 0 (kept under "MaxCoin").
extern thread_local unsigned MaxCoin;
// Set on the first battle built in this run.
extern thread_local bool NewUserFlag;

// The battle: one layer holding the scene background, the zombies, the player's plant weapon at the
// bottom centre, the flying bullets and the head-up display. Built by the battle holder (GameLayer)
// for the scene the player chose. It composes the parts that do the work and keeps the operations
// of its design as its own:
// - BattleRules: paying for shots, the hit test, the kill-odds call, credited coins and the account
//   of coins spent and won (the state dump's `spent` and `won`);
// - BattleSpawner: the waves, births, formations and queues, and zombies walking off the field;
// - BattleHud: the buttons, counters, skill bar, notices and edge boxes;
// - BattleAirStrike: the special-skill button, its cards and the plane's launch;
// - BattleArsenal: the weapons and multipliers the level offers, the plant on the field and the
//   multiplier of the next shot;
// - BattlePauseFlow: the battle standing still under a window, and leaving it;
// - BattleTouchInput: what a finger does on the battle (aim, lock target, launch, shoot);
// - BattleHitTest: the frame's hit test (updateGame runs it); BattleAnalytics: the packets;
// - BattleSkillHelp: the skills' first-use texts and the guide's cover over the air-strike button.
//
// A shot: a touch aims the weapon, lifting the finger fires it (Weapon::fire pays cost x CurrentMani
// coins through the rules and starts the bullets). Every frame updateGame runs the hit test: the
// first living zombie whose box holds a bullet is hit, every zombie in the blast rectangle is
// slowed, tinted and draws its kill with the hit zombie's odds; a catch (Zombie::showCaught) drops
// coins that credit the record when they land.
class GameScene : public GameLayerBase, public ZombieBattleHost {
public:
    // Tags of the head-up display (children of the battle layer).
    enum HudTag {
        kTagWeaponSprite = 1,
        kTagAddWeapon = 3,
        kTagReduceWeapon = 4,
        kTagCoinIcon = 8,
        kTagCrystalIcon = 10,
        kTagLevelBar = 18,
        kTagCaptureButton = 48,
        kTagSettingsButton = 39,
        kTagManiSprite = 32,
        kTagNotice1 = 36,
        kTagNotice2 = 37,
        // The design gives the exit box the settings button's tag, 39: it is lifted clear of it.
        kTagExitBox = 1039,
        kTagNoticeSunflower = 44,
        kTagSpecialSkill = 59,
        kTagGuideFinger = 61,
        kTagManiLabel = 66,
        kTagManiButton = 67,
        kTagSkillBarLeft = 68,
        kTagSkillBarRight = 69,
        kTagChallengeMission = 70,
        kTagLowBalanceCover = 72,
        kTagTargetImage = 73,
        kTagStrikeWeapon = 74,
        kTagStrikeFinger = 75,
        kTagAirPlane = 76,
        kTagRewardBox = 77,
        kTagSkillCardCover = 80,
        // The normal skills' first-use text. Not 45: the offline-reward panel sits on that tag.
        kTagSkillGuide = 81,
        kTagAchievementNotice = 82,
        // The four skill icon frames (27 to 30) and their buttons (49 to 52).
        kTagSkillIconFirst = 27,
        kTagSkillButtonFirst = 49,
        // A running spell of type t (1 to 5) carries 53 + t.
        kTagSpellBase = 53,
        // Centre notices carry this plus their string id.
        kTagCentreNoticeBase = 3001,
    };
    // What a window over the battle pauses: the skill buttons (49 to 52), the running spells (from
    // kTagSpellBase on; 53 itself as the design lists it) and the mission layer (71).
    static constexpr int kSkillAndSpellTags[] = {49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 71};
    using NoticeType = BattleHud::NoticeType;
    static constexpr NoticeType kNoticeOne = BattleHud::kNoticeOne;
    static constexpr NoticeType kNoticeNotEnoughCoins = BattleHud::kNoticeNotEnoughCoins;

    static GameScene* create(int sceneId);
    // Installs the battle as GameLayer's battle layer (the desktop game and the Android entry call it
    // once at start-up).
    static void registerBattleLayerFactory();
    // The battle now running, or null.
    static GameScene* getRunningBattle();

    virtual bool init(int sceneId);
    bool realInit(bool flag, int sceneId);

    // --- per frame and timed
    void update(float dt) override;
    void reload() override;
    void updateGame(float dt);
    void updateZombie(float dt);
    void updateZombieMove(float dt);
    void updateCollectedCoinsAndCrystals(float dt);
    void SaveGameData(float dt);
    void playWaitEffect(float dt);
    void SendTalkingData(float dt);

    // --- touches
    // Starts the battle's record (its touches are kept as the touch dispatcher takes them, its
    // back key where it reaches keyBackClicked).
    void onEnter() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) override {}
    void ccTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) override {}
    void ccTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) override {}
    void ccTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) override {}

    // --- weapon and multiplier
    void addWeaponType();
    void reduceWeaponType();
    void clickMani();
    void setWeapon(unsigned cost) { arsenal->setWeapon(cost); }
    void setMani(unsigned mani) { arsenal->setMani(mani); }
    void changeManiNotice(int cost) { hud->showWeaponCost(cost, arsenal->getCurrentWeapon()); }
    engine::Node* createManiSprite(int n);
    // Rebuilds the weapon and multiplier lists for the player's level, selects the last of each and
    // shows the unlock notices of the level's row (the level bar calls it after a level-up).
    void updateWeaponBulletAndManiVec() { arsenal->refreshWithNotices(); }
    // The same lists and choice without the level's notices and free scene unlock, which belong
    // to reaching the level only (a closing unlock window refreshes the weapon with this).
    void refreshCurrentWeapon() { arsenal->refresh(); }
    // Builds the two lists for the player's level without selecting or notifying.
    void updateWeaponAndManiVec() { arsenal->updateLists(); }
    BattleArsenal& getArsenal() const { return *arsenal; }

    // --- notices
    void popNotice(NoticeType type) { hud->popNotice(type); }
    // A one-second text notice over the weapon (string id, tag); not shown while that tag is up.
    void showTextNotice(int stringId, int tag) { hud->showTextNotice(stringId, tag); }

    // --- pause and leaving (BattlePauseFlow)
    void stopWeaponAndSkill() { pause->stopWeaponAndSkill(); }
    void resumeWeaponAndSkill() { pause->resumeWeaponAndSkill(); }
    void resumeGameScene() { pause->resumeGameScene(); }
    // Stands the battle still under a window that stays running itself.
    void pauseForWindow(engine::Node* window) { pause->pauseForWindow(window); }
    void clickGameSettings() { pause->clickGameSettings(); }
    // The trophy of the level bar: the achievements window over the battle, held while it is open.
    void clickAchievements() { pause->clickAchievements(); }
    // The trophy's badge follows what can be claimed now.
    void refreshAchievementBadge();
    // Saves the battle's picture for the share that sends it (the button shows under server switch 2).
    void clickScreenCapture();
    void keyBackClicked() override;
    void BackToMainScene() { pause->BackToMainScene(); }
    bool isLeaving() const { return pause->isLeaving(); }

    // --- rewards
    // Pays the offline reward for the stored offline span (entering, and back from the background).
    void putOutOfflineReward();
    // Credits coins won outside the coin drops (level-up, offline reward, the low-balance gift).
    void creditCoins(unsigned coins, BattleRules::CoinSource source) {
        hud->showCoins(rules->credit(coins, source));
    }

    // --- what the weapon and bullets use
    engine::SpriteBatchNode* getBatchNodeBullets() const { return batchNodeBullets.get(); }
    engine::SpriteBatchNode* getBathNodeBulletsBowb() const { return batchNodeBulletsBowb.get(); }
    Weapon* getCurrentWeapon() const { return arsenal->getCurrentWeapon(); }
    Weapon_Type getCurrentWeaponType() const { return arsenal->getCurrentWeaponType(); }
    void addBullet(Bullet* bullet);
    void removeBullet(Bullet* bullet);
    const std::vector<engine::RefPtr<Bullet>>& getBullets() const { return bullets; }
    unsigned getWeaponCostAt(int index) const { return arsenal->costAt(index); }
    // Pays a shot of `price` at the current multiplier, `copies` times over, through the rules; the
    // counter shows the balance and the level bar checks for a level-up.
    void payShot(Weapon_Type plant, unsigned price, unsigned copies);
    // The battle's rules (built with the battle: null only before init).
    BattleRules& getRules() const { return *rules; }
    PlayerLevel* getPlayerLevel() const { return hud->getPlayerLevel(); }
    RollNumberGroup* getCoinsRollNumGroup() const { return hud->getCoinsRollNumGroup(); }
    RollNumberGroup* getCrystalRollNumGroup() const { return hud->getCrystalRollNumGroup(); }
    BattleHud& getHud() const { return *hud; }

    // --- ZombieBattleHost
    engine::Node* getBattleNode() override { return this; }
    const ZombieConfigInfo* findZombieConfig(int zombieType) const override {
        return rules->getTables().zombieConfigOf(zombieType);
    }
    int currentWeaponIndex() const override { return arsenal->getWeaponMani(); }
    int currentWeaponCost() const override { return arsenal->currentCost(); }
    engine::Vec2 weaponPosition() override { return arsenal->position(); }
    void showCoinBalance(unsigned coins) override;
    void showCrystalBalance(unsigned crystals) override { hud->showCrystals(crystals); }
    void endBossState() override;
    void endQueueWave() override { spawner->endQueueWave(); }

    // --- skills
    // Fires the weapon as a lifted finger does (paid, counted); false when the shot was refused.
    bool fireWeapon() { return input->fireWeapon(); }
    // Removes the small picture of the locked target.
    void removeTargetImage() { hud->removeTargetImage(); }
    // The four normal skills' buttons (type 1 to 4), or null.
    SkillButton* getSkillButton(int type) const { return hud->getSkillButton(type); }
    // Ready all four skills now (the no-cool-down reward).
    void ResetCrySkill() { hud->resetSkills(); }
    // When the save holds the no-cool-down reward: takes it, readies the four skills and starts
    // the no-cool-down period (setting 45 seconds). Runs every frame.
    void takeNoCoolDownReward();
    // Shows and enables the skill bar, or hides it (player level 4 or lower).
    void setNormalSkillStatus(bool enabled) { hud->setNormalSkillStatus(enabled); }
    bool areNormalSkillsEnabled() const { return hud->areNormalSkillsEnabled(); }
    void onSkillStarted(CrystalSpellType type) { skillHelp->onSkillStarted(type); }
    // A one-second notice of string `stringId` at the screen's centre.
    void showCentreNotice(int stringId) { hud->showCentreNotice(stringId); }

    // --- the air strike
    void clickSpecialSkill() { airStrike->click(); }
    // Arms the strike: the double weapon shows until the next touch on the battlefield launches it.
    void skillprepare(int source) { airStrike->prepare(source); }
    void skillStart() { airStrike->start(); }
    // Stores an air-strike card and flies its picture to the special-skill button.
    void DropSkillCard(int cardType) { airStrike->dropCard(cardType); }
    // The newcomer guide's cover over the air-strike button: only a touch on the button gets through.
    void showSkillCardCover(int tag) { skillHelp->showSkillCardCover(tag); }
    void playAirPlayAttackSkill() { airStrike->playFromCard(); }
    void playSpecialSkillDirect(int cardType) { airStrike->playDirect(cardType); }
    bool CheckSpecialSkillStatus() { return airStrike->launchIfArmed(); }
    float getSpecialSkillCoolDown() const { return airStrike->getCoolDown(); }
    // The radial timer over the air-strike button (shown while it rests).
    engine::ProgressTimer* getSpecialCoolDownTimer() const { return hud->getSpecialCoolDownTimer(); }
    void openRewardBox(unsigned payout, int kind, Zombie_Type type, Weapon_Type weapon,
                       int bossFlag) override;

    // --- waves and births (the spawner's)
    bool isLockScreenOn() const { return lockScreenSpellFlag == CrySpellOn; }
    bool isAirStrikeOn() const { return isAirStrikeRunning(); }
    BattleWaves* getWaves() const;
    BattleSpawner& getSpawner() const { return *spawner; }
    void addNormalZombie() { spawner->addNormalZombie(); }
    void addSpecialZombie(int zombieType) { spawner->addSpecialZombie(zombieType); }
    void addZombieQueue(int subQueueId, int releaseMode) { spawner->addZombieQueue(subQueueId, releaseMode); }
    void addUncleBirdZombie2() { spawner->addUncleBirdZombie2(); }
    void addUncleBirdZombie3() { spawner->addUncleBirdZombie3(); }
    void addUncleBirdZombie4() { spawner->addUncleBirdZombie4(); }
    // The boss warning: only for a boss flag of 2 or more; sets the boss state and its music.
    void PlayBossComingEffect(int zombieType) { spawner->PlayBossComingEffect(zombieType); }
    int getBirPosition() { return spawner->getBirPosition(); }
    int getBirthZombieType(int sceneId) { return spawner->getBirthZombieType(sceneId); }
    // 0 where the walkable-area picture is black (zombies must not go there), 1 elsewhere.
    int getRGBType(const engine::Vec2& p) const { return spawner->getRGBType(p); }
    // The clown's swipe-in, then the lucky wheel.
    void playLuckyWheelEntry() override { pause->playLuckyWheelEntry(); }
    // The scale game's swipe-in, then the game with `stake` coins (a reward box calls it after
    // setting the mini-game flag).
    void playScaleGameEntry(unsigned stake) { pause->playScaleGameEntry(stake); }
    // Shows the battle's scale game (built hidden with the battle) with `amount` coins as its stake.
    void AddScaleLayer(int amount);

    // --- properties
    int getStateID() const { return stateID; }
    void setStateID(int id) { stateID = id; }
    int getWeaponMani() const { return arsenal->getWeaponMani(); }
    void setWeaponMani(int index) { arsenal->setWeaponMani(index); }
    const std::vector<WeaponBullet>& getCurStateWeaponManiVec() const {
        return arsenal->getCurStateWeaponManiVec();
    }
    const std::vector<SenceMani>& getManiList() const { return arsenal->getManiList(); }
    int getManiIndex() const { return arsenal->getManiIndex(); }
    const BattleConfigTables& getTables() const { return rules->getTables(); }
    CrySpellSwitch getLockSpellFlag() const { return lockSpellFlag; }
    void setLockSpellFlag(CrySpellSwitch f) { lockSpellFlag = f; }
    CrySpellSwitch getAutoShootSpellFlag() const { return autoShootSpellFlag; }
    void setAutoShootSpellFlag(CrySpellSwitch f) { autoShootSpellFlag = f; }
    CrySpellSwitch getFastShootSpellFlag() const { return fastShootSpellFlag; }
    void setFastShootSpellFlag(CrySpellSwitch f) { fastShootSpellFlag = f; }
    CrySpellSwitch getLockScreenSpellFlag() const { return lockScreenSpellFlag; }
    void setLockScreenSpellFlag(CrySpellSwitch f) { lockScreenSpellFlag = f; }
    bool isSkillCardGuide() const { return skillCardGuide; }
    void setSkillCardGuide(bool on) { skillCardGuide = on; }
    bool isSpecialSkillArmed() const { return airStrike->isArmed(); }
    void setSpecialSkillArmed(bool armed) { airStrike->setArmed(armed); }
    // Makes the weapon list's entry `index` the current weapon.
    void selectWeapon(int index) { arsenal->select(index); }
    bool getMissionStatusFlag() const { return missionStatusFlag; }
    EdgeMsgBoxManager* getEdgeMsgBoxManager() const { return edgeMsgBoxManager; }
    GameWeaponEdgeMsgBox* getWeaponEdgeMsgBox() const { return hud->getWeaponEdgeMsgBox(); }
    void setWeaponEdgeMsgBox(GameWeaponEdgeMsgBox* box) { hud->setWeaponEdgeMsgBox(box); }
    GameSceneEdgeMsgBox* getSceneEdgeMsgBox() const { return hud->getSceneEdgeMsgBox(); }
    void setSceneEdgeMsgBox(GameSceneEdgeMsgBox* box) { hud->setSceneEdgeMsgBox(box); }
    engine::Size getDesignSize() const { return designSize; }

    // --- the battle's account, for the state dump
    unsigned long long getSpentCoins() const;
    unsigned long long getWonCoins() const;
    bool isLevelUpRunning() const { return levelUpRunning; }
    void setLevelUpRunning(bool running) { levelUpRunning = running; }
    bool isPausedForWindow() const { return pause->isPausedForWindow(); }
    float getBattleSeconds() const { return battleSeconds; }
    bool isCountDownRunning() const;
    LowBalanceCountDown* getCountDown() const { return countDown.get(); }
    // A zombie of `type` born by the ordinary flow's rule at the birth position `pos` (design points);
    // scripts and benchmarks use it to fill the field.
    Zombie* addZombieAt(int type, const engine::Vec2& pos, int dir) {
        return spawner->addZombieAt(type, pos, dir);
    }

    ~GameScene() override;

    GameScene();

private:
    using GameLayerBase::init;
    void loadConfigFile();
    void initBackground();
    void initFrames();
    void initBlackWhiteImage() { spawner->loadWalkMask(); }
    void noteBalanceChanges();

    int stateID = 0;
    engine::Size designSize;
    std::unique_ptr<BattleRules> rules;
    std::unique_ptr<BattleHitTest> hitTest;
    std::unique_ptr<BattleHud> hud;
    std::unique_ptr<BattleAirStrike> airStrike;
    std::unique_ptr<BattleAchievements> achievements;
    std::unique_ptr<BattleSpawner> spawner;
    std::unique_ptr<BattleArsenal> arsenal;
    std::unique_ptr<BattlePauseFlow> pause;
    std::unique_ptr<BattleTouchInput> input;
    std::unique_ptr<BattleSkillHelp> skillHelp;
    engine::RefPtr<engine::SpriteBatchNode> batchNodeBullets;
    engine::RefPtr<engine::SpriteBatchNode> batchNodeBulletsBowb;
    std::vector<engine::RefPtr<Bullet>> bullets;
    EdgeMsgBoxManager* edgeMsgBoxManager = nullptr;
    engine::RefPtr<LowBalanceCountDown> countDown;

    CrySpellSwitch lockSpellFlag = CrySpellOff;
    CrySpellSwitch autoShootSpellFlag = CrySpellOff;
    CrySpellSwitch fastShootSpellFlag = CrySpellOff;
    CrySpellSwitch lockScreenSpellFlag = CrySpellOff;

    bool skillCardGuide = false;
    bool missionStatusFlag = false;
    bool levelUpRunning = false;
    float battleSeconds = 0.0f;  // game time since the battle was built
    float saveTimer = 0;
};
