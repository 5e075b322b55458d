#include "battle/PlayerLevel.h"

#include <algorithm>
#include <cstdio>

#include "app/WorldPacket.h"
#include "battle/BattleNumbers.h"
#include "battle/GameScene.h"
#include "battle/UnlockNormalSkillNoticeSprite.h"
#include "data/GameConfigLoad.h"
#include "effects/SoundManager.h"
#include "engine/controls/ControlSlider.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Sprite.h"
#include "engine/services/SimpleAudioEngine.h"
#include "platform/common/TalkingDataThread.h"
#include "progress/GameStorageManager.h"
#include "ui/RollNumberGroup.h"

namespace {
enum Tags { kTagMenu = 1, kTagSlider = 3, kTagBadge = 4, kTagLabel = 5 };
constexpr float kBadgeScale = 0.4f;
// Tags of nodes added to the scene rather than to the bar, so they must stay clear of the scene's
// other tags.
enum BattleTags { kTagMask = 19, kTagBanner = 20, kTagIcons = 21, kTagNumbers = 22 };

// Searches by the number stored in the row, so the table's order does not matter. The pointer
// leads into the table itself and is good only while LevelVec stays unchanged. The getters below
// turn a null into 0.
const Level* levelRow(int level) {
    for (const Level& row : GameConfigLoad::getInstance()->LevelVec)
        if (row.level == level) return &row;
    engine::log(engine::LogLevel::Warn, "PlayerLevel", "have not this level!");
    return nullptr;
}

// Doubles as the highest level, since callers treat a level equal to or above it as the maximum:
// with 30 rows, level 29 can still rise and level 30 reads LV.MAX.
unsigned levelCount() {
    return static_cast<unsigned>(GameConfigLoad::getInstance()->LevelVec.size());
}

GameStorageManager* storage() {
    return GameStorageManager::getInstance();
}
}  // namespace

PlayerLevel* PlayerLevel::createPlayerLevel(GameScene* scene) {
    return engine::createWith<PlayerLevel>([&](PlayerLevel& bar) {
        bar.gameScene = scene;
        return bar.init();
    });
}

// Experience needed to leave the given level. A level without a row gives 0, which
// PlayerUpdateCheck takes as already reached.
int PlayerLevel::getUpdateExp(int level) {
    const Level* row = levelRow(level);
    return row ? row->experience : 0;
}

// Coins for leaving the level, not for arriving at it: the step from 4 to 5 uses the row of level
// 4.
int PlayerLevel::getUpdateCoinReward(int level) {
    const Level* row = levelRow(level);
    return row ? row->coinReward : 0;
}

int PlayerLevel::getUpdateCrystalReward(int level) {
    const Level* row = levelRow(level);
    return row ? row->crystalReward : 0;
}

bool PlayerLevel::init() {
    if (!GameLayerBase::init()) return false;
    designSize = engine::Director::getInstance()->getWinSize();
    engine::Sprite* track = engine::Sprite::createWithSpriteFrameName("LevelBackground.png");
    engine::Sprite* progress = engine::Sprite::create("UIElement/UIpng/ExperienceProgress.png");
    engine::Sprite* thumb = engine::Sprite::createWithSpriteFrameName("LevelsliderThumb.png");
    slider = (track && progress && thumb) ? engine::ControlSlider::create(track, progress, thumb) : nullptr;
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("PlayerArchievement.png");
    engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName("PlayerArchievement.png");
    if (slider == nullptr || normal == nullptr || selected == nullptr) {
        engine::log(engine::LogLevel::Error, "PlayerLevel",
                    "the level bar's pictures are missing (LevelBackground.png, ExperienceProgress.png, "
                    "LevelsliderThumb.png, PlayerArchievement.png): load the main-menu sheet first");
        return false;
    }
    slider->setTouchEnabled(false);
    slider->setEnabled(false);
    const engine::Size button = normal->getContentSize();
    const engine::Size sliderSize = slider->getContentSize();
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("NewArchievementNotice.png");
    const engine::Size badgeSize = badge ? badge->getContentSize() : engine::Size();
    // From the bottom up: the level badge (the bar), then the trophy on its card, apart, so the
    // badge and its "LV" text never lie on the card. The card frames the trophy with a margin.
    engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("MainSceneBigIconBox.png");
    const float margin = 14.0f * button.width / 96.0f;
    const float cardSide = button.width + 2.0f * margin;
    const float gap = 4.0f * button.width / 96.0f;
    const engine::Vec2 cardCentre(std::max(cardSide, sliderSize.width) / 2.0f,
                                  sliderSize.height + gap + cardSide / 2.0f);
    setContentSize(engine::Size(std::max(cardSide, sliderSize.width) + badgeSize.width / 2.0f,
                                sliderSize.height + gap + cardSide + 0.3f * badgeSize.height));

    slider->setPosition(cardCentre.x, sliderSize.height / 2.0f);
    addChild(slider, 2, kTagSlider);
    auto* item = engine::MenuItemSprite::create(normal, selected, nullptr,
                                                [this](engine::Ref*) { clickArchievementMenu(); });
    item->setName("battle.level.achievement");
    engine::Menu* menu = engine::Menu::create(item, nullptr);
    menu->setPosition(cardCentre);
    addChild(menu, 1, kTagMenu);
    if (card != nullptr) {
        const engine::Size own = card->getContentSize();
        if (own.width > 0 && own.height > 0) {
            card->setScaleX(cardSide / own.width);
            card->setScaleY(cardSide / own.height);
        }
        card->setPosition(cardCentre);
        addChild(card, 0);
    }
    if (badge != nullptr) {
        // The ribbon is wider than the whole bar: shrunk, it reads beside the trophy.
        badge->setScale(kBadgeScale);
        badge->setVisible(false);
        badge->setPosition(cardCentre.x + cardSide / 2.0f, cardCentre.y + cardSide / 2.0f);
        addChild(badge, 2, kTagBadge);
    }
    levelLabel = engine::LabelBMFont::create("LV.1", "UIElement/Font/levelnumber.fnt");
    if (levelLabel != nullptr) {
        levelLabel->setPosition(slider->getPosition());
        addChild(levelLabel, 3, kTagLabel);
    }
    showLevel(storage()->getGlobalCurPlayerLevel());
    return true;
}

std::string PlayerLevel::getLevelText() const {
    return levelLabel ? levelLabel->getString() : std::string();
}

// Below the maximum the range is set before the value, so the value is measured against the new
// threshold: 50 points of 200 fill a quarter. At the maximum only the label changes and the slider
// stays as it was.
void PlayerLevel::showLevel(unsigned level) {
    const unsigned exp = storage()->getGloabalCurPlayerExp();
    if (level < levelCount()) {
        slider->setMinimumValue(0);
        slider->setMaximumValue(static_cast<float>(getUpdateExp(static_cast<int>(level))));
        slider->setValue(static_cast<float>(exp));
        char text[24];
        std::snprintf(text, sizeof text, "LV.%u", level);
        if (levelLabel) levelLabel->setString(text);
    } else if (levelLabel) {
        levelLabel->setString("LV.MAX");
    }
}

// Raises the level by one at most per call. levelUpdate sets the experience to 0, so with 130
// points against a threshold of 100 the extra 30 are not carried over.
void PlayerLevel::PlayerUpdateCheck() {
    const unsigned level = storage()->getGlobalCurPlayerLevel();
    if (level < levelCount()) {
        const unsigned exp = storage()->getGloabalCurPlayerExp();
        // Widened so that the unsigned experience and the signed threshold compare by value;
        // compared directly, a negative threshold would turn into a huge unsigned number.
        if (static_cast<long long>(exp) < getUpdateExp(static_cast<int>(level))) {
            slider->setValue(static_cast<float>(exp));
        } else {
            // The order works because the animation pays only about 0.6 s later, when levelUpdate
            // has long filled in the pending rewards.
            RunUpdateAnimation();
            levelUpdate();
        }
    } else if (levelLabel) {
        levelLabel->setString("LV.MAX");
    }
}

void PlayerLevel::levelUpdate() {
    const unsigned oldLevel = storage()->getGlobalCurPlayerLevel();
    const unsigned newLevel = oldLevel + 1;
    if (oldLevel == 4 && gameScene != nullptr) {
        // The notice would lie on the level-up banner: it comes when the banner has gone.
        skillNoticePending = true;
        if (gameScene->getChildByTag(kTagBanner) == nullptr) showPendingSkillNotice();
        gameScene->setNormalSkillStatus(true);
    }
    WorldPacket packet(TalkingDataThread::OpSetLevel);
    packet << static_cast<int32_t>(newLevel);
    TalkingDataThread::getInstance()->SendPacket(&packet);

    // The rewards of the level left are paid at the animation's end.
    pendingCoins = getUpdateCoinReward(static_cast<int>(oldLevel));
    pendingCrystals = getUpdateCrystalReward(static_cast<int>(oldLevel));
    storage()->setGlobalCurPlayerLevel(newLevel);
    storage()->setGlobalCurPlayerExp(0);
    slider->setMinimumValue(0);
    slider->setMaximumValue(static_cast<float>(getUpdateExp(static_cast<int>(newLevel))));
    slider->setValue(0);
    showLevel(newLevel);
    storage()->getAchievements().noteRecord();
    storage()->SaveAllData();
    if (gameScene != nullptr) gameScene->updateWeaponBulletAndManiVec();
}

void PlayerLevel::RunUpdateAnimation() {
    if (gameScene == nullptr) return;
    auto* audio = engine::SimpleAudioEngine::getInstance();
    musicVolume = audio->getBackgroundMusicVolume();
    audio->setBackgroundMusicVolume(musicVolume * 0.3f);
    SoundManager::getInstance()->PlaySoundEffect(Effect_LevelUp, false);
    gameScene->setLevelUpRunning(true);
    gameScene->pauseSchedulerAndActions();

    if (engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName("MaskLayer.png")) {
        mask->setScaleX(designSize.width / mask->getContentSize().width);
        mask->setScaleY(designSize.height / mask->getContentSize().height);
        mask->setPosition(designSize.width / 2.0f, designSize.height / 2.0f);
        mask->setOpacity(0);
        gameScene->addChild(mask, 2005, kTagMask);
        mask->runAction(
            engine::Sequence::create({engine::FadeIn::create(0.5f), engine::DelayTime::create(1.5f),
                                      engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
    }
    engine::RefPtr<PlayerLevel> self(this);
    engine::Sprite* banner = engine::Sprite::create("UIElement/UIpng/UpdateNotice.png");
    if (banner == nullptr) {
        // Without the banner the reward is still paid, once the level has been raised.
        runAction(engine::Sequence::create(engine::DelayTime::create(0.6f), engine::CallFunc::create([self] {
                                               self->UpdateRewardCallBack();
                                           })));
        return;
    }
    banner->setPosition(designSize.width + banner->getContentSize().width / 2.0f, designSize.height / 2.0f);
    gameScene->addChild(banner, 2005, kTagBanner);
    banner->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.2f, engine::Vec2(designSize.width / 2.0f, designSize.height / 2.0f)),
         engine::CallFunc::create([self] { self->UpdateNoticeCallBack(); }), engine::DelayTime::create(1.0f),
         engine::FadeOut::create(0.5f), engine::CallFunc::create([self] { self->showPendingSkillNotice(); }),
         engine::RemoveSelf::create()}));
}

void PlayerLevel::showPendingSkillNotice() {
    if (!skillNoticePending || gameScene == nullptr) return;
    skillNoticePending = false;
    if (UnlockNormalSkillNoticeSprite* notice = UnlockNormalSkillNoticeSprite::create(4)) {
        gameScene->addChild(notice, 10000);
        const float y = designSize.height / 2.0f - 150.0f;
        notice->setPosition(designSize.width + notice->getContentSize().width, y);
        notice->playAction(engine::Vec2(designSize.width / 2.0f, y), 0);
    }
}

// Second stage, run when the banner has arrived. The crystal picture lies at the bottom and the
// coin above it, the same order as the numbers get. A missing picture is skipped and takes up no
// height.
void PlayerLevel::UpdateNoticeCallBack() {
    engine::Node* icons = engine::Node::create();
    float y = 0;
    for (const char* name : {"UpdateCrystal.png", "UpdateCoin.png"}) {
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(name);
        if (picture == nullptr) continue;
        engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName(name);
        picture->setAnchorPoint(engine::Vec2(0, 0));
        picture->setPosition(0, y);
        // The shadow is a black copy of the picture, 6 to the right and one layer below.
        if (shadow != nullptr) {
            shadow->setAnchorPoint(engine::Vec2(0, 0));
            shadow->setColor(engine::Color3B(0, 0, 0));
            shadow->setPosition(6.0f, y);
            icons->addChild(shadow, 0);
        }
        icons->addChild(picture, 1);
        y += picture->getContentSize().height + 10.0f;
    }
    // The width of 60 is used again as a plain number in UpdateCoinAndCryCallBack to place the
    // numbers beside the icons, so both must change together.
    icons->setContentSize(engine::Size(60.0f, y));
    const float at = designSize.height / 2.0f - y / 2.0f;
    icons->setPosition(designSize.width + 20.0f, at);
    gameScene->addChild(icons, 2006, kTagIcons);
    engine::RefPtr<PlayerLevel> self(this);
    icons->runAction(
        engine::Sequence::create({engine::MoveTo::create(0.2f, engine::Vec2(designSize.width * 0.65f, at)),
                                  engine::CallFunc::create([self] { self->UpdateCoinAndCryCallBack(); }),
                                  engine::DelayTime::create(1.2f), engine::RemoveSelf::create()}));
}

// Third stage: builds the two rows of digits from the pending rewards. Crystals go at the bottom
// and coins above them with a gap of 20, so a crystal row 40 high puts the coins at 60; without a
// crystal row the coins sit at 0.
void PlayerLevel::UpdateCoinAndCryCallBack() {
    engine::Node* numbers = engine::Node::create();
    engine::Node* coins = createPNGNumber(pendingCoins);
    engine::Node* crystals = createPNGNumber(pendingCrystals);
    float height = 0;
    if (crystals != nullptr) {
        numbers->addChild(crystals);
        height = crystals->getContentSize().height + 20.0f;
    }
    if (coins != nullptr) {
        coins->setPosition(0, height);
        numbers->addChild(coins);
    }
    // The icons have just reached their place and stay another 1.2 s, so their position can be
    // read here. On a screen 1000 wide they stand at x = 650 and the numbers go to 650 + 60 + 15 =
    // 725.
    engine::Node* icons = gameScene->getChildByTag(kTagIcons);
    const engine::Vec2 iconsAt =
        icons ? icons->getPosition() : engine::Vec2(designSize.width * 0.65f, designSize.height / 2.0f);
    const engine::Vec2 target(iconsAt.x + 60.0f + 15.0f, iconsAt.y + 10.0f);
    numbers->setPosition(designSize.width + 20.0f, target.y);
    gameScene->addChild(numbers, 2006, kTagNumbers);
    engine::RefPtr<PlayerLevel> self(this);
    // The payout comes when the numbers arrive. They stay 1.0 s longer and vanish together with
    // the icons, about 1.6 s after the banner set off.
    numbers->runAction(
        engine::Sequence::create({engine::EaseExponentialOut::create(engine::MoveTo::create(0.2f, target)),
                                  engine::CallFunc::create([self] { self->UpdateRewardCallBack(); }),
                                  engine::DelayTime::create(1.0f), engine::RemoveSelf::create()}));
}

void PlayerLevel::UpdateRewardCallBack() {
    engine::SimpleAudioEngine::getInstance()->setBackgroundMusicVolume(musicVolume);
    if (gameScene == nullptr) return;
    gameScene->setLevelUpRunning(false);
    gameScene->resumeSchedulerAndActions();
    const int coins = pendingCoins;
    const int crystals = pendingCrystals;
    pendingCoins = 0;
    pendingCrystals = 0;
    if (coins > 0) gameScene->creditCoins(static_cast<unsigned>(coins), BattleRules::CoinSource::Level);
    if (crystals > 0) {
        storage()->setGlobalCurPlayerCrystals(storage()->getGlobalCurPlayerCrystals() +
                                              static_cast<unsigned>(crystals));
        gameScene->showCrystalBalance(storage()->getGlobalCurPlayerCrystals());
    }
    WorldPacket packet(TalkingDataThread::OpRewardVirtualCurrency);
    packet << static_cast<double>(coins) << std::string("102");
    TalkingDataThread::getInstance()->SendPacket(&packet);
}

// The pattern must keep its single %d, from which the picture name of a digit is formed.
engine::Node* PlayerLevel::createPNGNumber(int n) {
    return BattleNumbers::digitRow("BlueNum_%d.png", n, 1.0f, 0.0f);
}

void PlayerLevel::clickArchievementMenu() {
    engine::log(engine::LogLevel::Info, "PlayerLevel", "clickArchievementMenu");
    if (gameScene != nullptr) gameScene->clickAchievements();
}

engine::Rect PlayerLevel::trophyRect() const {
    const engine::Node* menu = getChildByTag(kTagMenu);
    if (menu == nullptr || menu->getChildren().empty()) return engine::Rect();
    const engine::Node* item = menu->getChildren().front();
    const engine::Size size = item->getContentSize();
    const engine::Vec2 low = item->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 high = item->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

void PlayerLevel::setBadgeShown(bool shown) {
    if (engine::Node* badge = getChildByTag(kTagBadge)) badge->setVisible(shown);
}
