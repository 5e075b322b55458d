#include "minigame/ScaleGame.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/GameRandom.h"
#include "app/WorldPacket.h"
#include "battle/GameScene.h"
#include "data/GameStringManager.h"
#include "effects/EffectManager.h"
#include "effects/GameEffectManager.h"
#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/Animate.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Sprite.h"
#include "guide/GameFreshManGuideManager.h"
#include "minigame/GoldLabelBigLayer.h"
#include "minigame/GoldLabelLayer.h"
#include "minigame/PokerSprite.h"
#include "platform/common/TalkingDataThread.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "ui/RadioMenu.h"
#include "ui/UiKit.h"

namespace {
// Children of the game by tag.
constexpr int kTagBigLabel = 5;
constexpr int kTagContentBox = 6;
constexpr int kTagCloseMenu = 8;
constexpr int kTagBetMenu = 9;
constexpr int kTagStakeLabel = 11;
constexpr int kTagShownCard = 12;
constexpr int kTagBets = 13;
constexpr int kTagTitleBox = 14;
constexpr int kTagTitle = 15;
constexpr int kTagFloor = 16;
constexpr int kTagBlinkSmall = 19;
constexpr int kTagBlinkBig = 20;
constexpr int kTagUnblinkSmall = 21;
constexpr int kTagUnblinkBig = 22;
constexpr int kTagFirstMarquee = 23;
constexpr int kTagCountDown = 29;
constexpr int kTagNotice = 10008;
constexpr int kTagFirstLitStar = 10009;
constexpr int kTagResultMask = 100001;
constexpr int kTagResultHolder = 100002;
constexpr int kTagResultCoin = 10003;
constexpr int kTagResultAmount = 10004;
constexpr int kTagResultWinTitle = 10006;
constexpr int kTagResultLostTitle = 10007;

// Strings of the table: the title and the words on the two bet buttons.
constexpr int kTitleString = 67;
constexpr int kSmallString = 64;
constexpr int kBigString = 65;

constexpr const char* kUnlitStar = "ScaleStar_Unlit.png";
constexpr const char* kLitStar = "ScaleStar_Lit.png";
constexpr const char* kMarqueeFormat = "ScaleMarquee_%d.png";
constexpr int kMarqueeLitFrames = 2;
constexpr const char* kMarqueeDark = "ScaleMarquee_3.png";
constexpr int kMarqueeCount = 6;

// Layout, in design points from the screen's centre.
constexpr float kBoxScale = 1.15f;
constexpr float kBoxTop = 194.0f;  // the frame's upper edge (the picture keeps a band above it)
constexpr float kBoxRight = 424.0f;
constexpr float kCardY = -8.0f;
constexpr float kStarY = 140.0f;
constexpr float kStarStep = 62.0f;
constexpr float kSideX = 262.0f;
constexpr float kBetsY = -185.0f;
// The marquee strips: two by the stars, two by the stake, one down each side (turned upright).
constexpr float kMarquees[kMarqueeCount][3] = {{-300, kStarY, 0}, {300, kStarY, 0}, {-300, kBetsY, 0},
                                               {300, kBetsY, 0},  {-396, -20, 90},  {396, -20, 90}};

SoundManager* sound() {
    return SoundManager::getInstance();
}

engine::Vec2 screenCentre() {
    const engine::Size design = UiKit::designSize();
    return engine::Vec2(design.width / 2.0f, design.height / 2.0f);
}

engine::Vec2 at(const engine::Vec2& centre, float dx, float dy) {
    return engine::Vec2(centre.x + UiKit::points(dx), centre.y + UiKit::points(dy));
}

engine::Sprite* sprite(const char* name) {
    return UiKit::sprite(name, "ScaleGame");
}

thread_local ScaleGame* shownGame = nullptr;
thread_local std::function<int()> cardDealer;
}  // namespace

int ScaleGame::drawCard() {
    return static_cast<int>(GameRandom::next() % 13) + 1;
}

void ScaleGame::setCardDealer(std::function<int()> dealer) {
    cardDealer = std::move(dealer);
}

// ------------------------------------------------------------------------------------------ building

ScaleGame* ScaleGame::createScaleGame(GameScene* scene, int amount) {
    if (scene == nullptr) return nullptr;
    return engine::createWith<ScaleGame>([&](ScaleGame& game) { return game.initScaleGame(scene, amount); });
}

ScaleGame::~ScaleGame() {
    if (shownGame == this) shownGame = nullptr;
}

ScaleGame* ScaleGame::getShown() {
    return shownGame;
}

bool ScaleGame::initScaleGame(GameScene* scene, int amount) {
    if (!initMiniGameHidden(scene, "301")) return false;
    engine::log(engine::LogLevel::Info, "ScaleGame", "%s", "ScaleGame create!");
    setGolds(amount);
    buildLayout();
    // Built hidden: no touches, no modal, nothing scheduled until an opening.
    GameColorLayerBase::setVisible(false);
    setTouchEnabled(false);
    return true;
}

void ScaleGame::buildLayout() {
    const engine::Vec2 centre = screenCentre();
    buildFrame(centre);
    buildStars(centre);
    cardPlace_ = at(centre, 0, kCardY);
    buildBetButtons(centre);
    buildCards();
    if (engine::Sprite* bets = sprite("bets.png")) {
        bets->setPosition(at(centre, -60, kBetsY));
        addChild(bets, 5, kTagBets);
        stakeLabel_ = GoldLabelLayer::create(getGolds());
        if (stakeLabel_ != nullptr) {
            stakeLabel_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            stakeLabel_->setPosition(
                bets->getPosition().x + bets->getContentSize().width / 2.0f + UiKit::points(12),
                bets->getPosition().y);
            stakeLabel_->setCascadeOpacityEnabled(true);
            addChild(stakeLabel_, 5, kTagStakeLabel);
        }
    }
    bigLabel_ = GoldLabelBigLayer::create(getGolds());
    if (bigLabel_ != nullptr) {
        bigLabel_->setPosition(cardPlace_);
        bigLabel_->setVisible(false);
        addChild(bigLabel_, 1001, kTagBigLabel);
    }
}

void ScaleGame::buildFrame(const engine::Vec2& centre) {
    if (engine::Sprite* box = sprite("UIElement/UIpng/WindowContentBox.png")) {
        box->setScale(kBoxScale);
        box->setPosition(centre);
        addChild(box, 0, kTagContentBox);
    }
    if (engine::Sprite* floor = sprite("blinkfloor01.png")) {
        floor->setPosition(at(centre, 0, kCardY - 112));
        addChild(floor, 1, kTagFloor);
    }
    // The card fan stands behind the title plate and shows above it.
    if (engine::Sprite* title = sprite("pokertitle.png")) {
        title->setPosition(at(centre, 0, kBoxTop + 52));
        addChild(title, 2, kTagTitle);
    }
    if (engine::Sprite* plate = sprite("WindowTitleBox.png")) {
        plate->setPosition(at(centre, 0, kBoxTop + 2));
        addChild(plate, 3, kTagTitleBox);
        const std::string text = GameStringManager::getInstance()->getStringByID(kTitleString);
        if (engine::LabelBMFont* word = engine::LabelBMFont::create(text, "UIElement/Font/Font_Title.fnt")) {
            const engine::Size size = plate->getContentSize();
            word->setPosition(size.width / 2.0f, size.height / 2.0f + UiKit::points(4));
            UiKit::fitOnPlate(word, size.width, 70.0f);
            plate->addChild(word, 1);
        }
    }
    for (int i = 0; i < kMarqueeCount; ++i) {
        char frame[32];
        std::snprintf(frame, sizeof frame, kMarqueeFormat, 1);
        engine::Sprite* light = sprite(frame);
        if (light == nullptr) continue;
        light->setPosition(at(centre, kMarquees[i][0], kMarquees[i][1]));
        light->setRotation(kMarquees[i][2]);
        addChild(light, 2, kTagFirstMarquee + i);
        marquees_.push_back(light);
    }
    if (engine::Sprite* normal = sprite("WindowCloseMenuNormal.png")) {
        engine::Sprite* pressed = sprite("WindowCloseMenuNormal.png");
        engine::RefPtr<ScaleGame> self(this);
        auto* item = engine::MenuItemSprite::create(normal, pressed,
                                                    [self](engine::Ref*) { self->closeScaleGameCallBack(); });
        item->setName("scale.close");
        closeItem_ = item;
        closeMenu_ = engine::Menu::create(item, nullptr);
        closeMenu_->setPosition(at(centre, kBoxRight - 18, kBoxTop - 14));
        addChild(closeMenu_, 5, kTagCloseMenu);
    }
}

void ScaleGame::buildStars(const engine::Vec2& centre) {
    for (int i = 0; i < ScaleGameRules::kMaxWins; ++i) {
        const float dx = (static_cast<float>(i) - (ScaleGameRules::kMaxWins - 1) / 2.0f) * kStarStep;
        starPlaces_[static_cast<size_t>(i)] = at(centre, dx, kStarY);
        if (engine::Sprite* star = sprite(kUnlitStar)) {
            star->setPosition(starPlaces_[static_cast<size_t>(i)]);
            addChild(star, 4);
        }
    }
}

engine::MenuItem* ScaleGame::betButton(const char* normalFrame, const char* selectedFrame, const char* name,
                                       int wordId, int itemTag) {
    engine::Sprite* normal = sprite(normalFrame);
    engine::Sprite* selected = sprite(selectedFrame);
    if (normal == nullptr || selected == nullptr) return nullptr;
    const std::string word = GameStringManager::getInstance()->getStringByID(wordId);
    for (engine::Sprite* plate : {normal, selected}) {
        plate->setCascadeOpacityEnabled(true);
        if (engine::LabelBMFont* label =
                engine::LabelBMFont::create(word, "UIElement/Font/Font_MsgButtonWord.fnt")) {
            label->setPosition(plate->getContentSize().width / 2.0f, plate->getContentSize().height / 2.0f);
            UiKit::fitOnPlate(label, plate->getContentSize().width, 24.0f);
            plate->addChild(label);
        }
    }
    engine::RefPtr<ScaleGame> self(this);
    auto* item = engine::MenuItemSprite::create(
        normal, selected, [self](engine::Ref* sender) { self->StakesSelectCallBack(sender); });
    item->setName(name);
    item->setTag(itemTag);
    return item;
}

void ScaleGame::buildBetButtons(const engine::Vec2& centre) {
    const struct {
        float dx;
        int blinkTag, unblinkTag;
    } sides[] = {{-kSideX, kTagBlinkSmall, kTagUnblinkSmall}, {kSideX, kTagBlinkBig, kTagUnblinkBig}};
    for (const auto& side : sides) {
        if (engine::Sprite* unlit = sprite("Scalgameunblink.png")) {
            unlit->setPosition(at(centre, side.dx, kCardY));
            addChild(unlit, 3, side.unblinkTag);
        }
        if (engine::Sprite* lit = sprite("Scalgameblink.png")) {
            lit->setPosition(at(centre, side.dx, kCardY));
            lit->setVisible(false);
            addChild(lit, 4, side.blinkTag);
        }
    }
    bigItem_ = betButton("big_btn_normal.png", "big_bn_selected.png", "scale.big", kBigString, kItemBig);
    smallItem_ =
        betButton("small_btn_normal.png", "small_btn_selected.png", "scale.small", kSmallString, kItemSmall);
    if (bigItem_ == nullptr || smallItem_ == nullptr) return;
    // The menu sits at the screen's origin, so its items are placed in the game's own space.
    bigItem_->setPosition(at(centre, kSideX, kCardY));
    smallItem_->setPosition(at(centre, -kSideX, kCardY));
    betMenu_ = RadioMenu::create(bigItem_, smallItem_);
    if (betMenu_ == nullptr) return;
    betMenu_->setPosition(engine::Vec2::ZERO);
    addChild(betMenu_, 5, kTagBetMenu);
}

void ScaleGame::buildCards() {
    for (int card = POKER_TYPE_1; card <= POKER_TYPE_13; ++card) {
        PokerSprite* face = PokerSprite::create(card);
        if (face == nullptr) continue;
        face->setPosition(cardPlace_);
        face->setVisible(card == POKER_TYPE_1);
        addChild(face, 100);
        faces_.push_back(face);
    }
}

// ------------------------------------------------------------------------------------------ opening

bool ScaleGame::AddScaleLayer(int amount) {
    if (isVisible()) return false;
    setGolds(amount);
    setVisible(true);
    return isVisible();
}

void ScaleGame::setVisible(bool visible) {
    if (visible == isVisible()) return;
    if (!visible) {
        GameColorLayerBase::setVisible(false);
        if (shownGame == this) shownGame = nullptr;
        leaveOpen();
        unschedule("scale.update");
        return;
    }
    if (!openOverBattle()) return;
    GameColorLayerBase::setVisible(true);
    shownGame = this;
    sound()->StopMusic();
    sound()->stopEffect(loopSound_);
    loopSound_ = sound()->PlaySoundEffect(Effect_ScaleGameMusic, true);
    BeginScaleGame();
    schedule([this](float dt) { normalUpdate(dt); }, "scale.update");
}

void ScaleGame::BeginScaleGame() {
    rules_.begin();
    closing_ = resultShown_ = leaving_ = busy_ = countdownShown_ = false;
    stopped_ = true;
    drawTimer_ = drawDelay_ = 0.0f;
    setBetMenuEnabled(true);
    if (closeItem_ != nullptr) closeItem_->setEnabled(true);
    removeNode(kTagNotice);
    removeNode(kTagCountDown);
    for (int i = 0; i < ScaleGameRules::kMaxWins; ++i) removeNode(kTagFirstLitStar + i);
    starLit_.fill(false);
    resultText_.clear();
    lightSide(rules_.getStakes());
    if (stakeLabel_ != nullptr) {
        stakeLabel_->SetNumber(getGolds());
        stakeLabel_->setOpacity(255);
    }
    animateMarquee();
    blinkBetButtons();
    restartCardCycle();
}

void ScaleGame::setBetMenuEnabled(bool enabled) {
    if (betMenu_ != nullptr) betMenu_->setEnabled(enabled);
}

// The chosen side lit, the other dark; its button fades in and shows as chosen.
void ScaleGame::lightSide(int side) {
    const bool big = side == ScaleGameRules::kBig;
    if (engine::Node* lit = getChildByTag(kTagBlinkBig)) lit->setVisible(big);
    if (engine::Node* lit = getChildByTag(kTagBlinkSmall)) lit->setVisible(!big);
    engine::MenuItem* chosen = big ? bigItem_ : smallItem_;
    if (chosen == nullptr || betMenu_ == nullptr) return;
    betMenu_->setSelectedItem_(chosen);
    for (engine::MenuItem* item : {bigItem_, smallItem_}) item->stopAllActions();
}

// The bet buttons pulse while a bet is awaited; they stay pressable (a blink that hid them would
// let a tap fall through).
void ScaleGame::blinkBetButtons() {
    for (engine::MenuItem* item : {bigItem_, smallItem_}) {
        if (item == nullptr) continue;
        item->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(0.1f, 255), engine::DelayTime::create(0.3f),
                                     engine::FadeTo::create(0.4f, 170), engine::FadeTo::create(0.4f, 255))));
    }
}

void ScaleGame::animateMarquee() {
    for (engine::Sprite* light : marquees_) {
        light->stopAllActions();
        light->setVisible(true);
        if (engine::Animate* run = GameEffectManager::getInstance()->getAnimateWithPlistResData(
                kMarqueeFormat, kMarqueeLitFrames, kMarqueeFrameSeconds))
            light->runAction(engine::RepeatForever::create(run));
    }
}

void ScaleGame::darkenMarquee() {
    for (engine::Sprite* light : marquees_) {
        light->stopAllActions();
        light->setVisible(true);
        light->setDisplayFrameWithName(kMarqueeDark);
    }
}

void ScaleGame::restartCardCycle() {
    removeNode(kTagShownCard);
    unschedule("scale.cycle");
    schedule([this](float dt) { pokerChangeUpdate(dt); }, kCardCycleSeconds, "scale.cycle");
}

void ScaleGame::pokerChangeUpdate(float) {
    if (faces_.empty()) return;
    cycle_ = (cycle_ + 1) % static_cast<int>(faces_.size());
    for (size_t i = 0; i < faces_.size(); ++i) faces_[i]->setVisible(static_cast<int>(i) == cycle_);
}

void ScaleGame::removeNode(int tag) {
    if (engine::Node* node = getChildByTag(tag)) node->removeFromParent();
}

// -------------------------------------------------------------------------------------------- a bet

void ScaleGame::StakesSelectCallBack(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (item == nullptr || closing_ || busy_ || rules_.isOver()) return;
    sound()->stopAllEffect();
    cancelCountDown();
    setBetMenuEnabled(false);
    busy_ = true;
    int card = cardDealer ? cardDealer() : drawCard();
    if (card < POKER_TYPE_1 || card > POKER_TYPE_13) card = drawCard();
    const bool big = item->getTag() == kItemBig;
    engine::log(engine::LogLevel::Info, "ScaleGame", "%s", big ? "big" : "small");
    rules_.placeBet(big ? ScaleGameRules::kBig : ScaleGameRules::kSmall, card);
    if (engine::Node* lit = getChildByTag(kTagBlinkBig)) lit->setVisible(big);
    if (engine::Node* lit = getChildByTag(kTagBlinkSmall)) lit->setVisible(!big);
    // The side not taken steps back while its card is judged.
    for (engine::MenuItem* button : {bigItem_, smallItem_}) {
        if (button == nullptr) continue;
        button->stopAllActions();
        button->runAction(engine::FadeTo::create(0.1f, button == item ? 255 : 110));
    }
    stopped_ = false;
    drawTimer_ = 0.0f;
}

void ScaleGame::chooseSide(ScaleGameRules::Side side) {
    if (betMenu_ == nullptr || !betMenu_->isEnabled()) return;
    StakesSelectCallBack(side == ScaleGameRules::kBig ? bigItem_ : smallItem_);
}

void ScaleGame::cancelCountDown() {
    removeNode(kTagCountDown);
    countdownShown_ = false;
}

void ScaleGame::normalUpdate(float dt) {
    if (!stopped_) {
        drawTimer_ += dt;
        rules_.setIdleArmed(false);
        if (drawTimer_ >= drawDelay_) {
            drawTimer_ = 0.0f;
            stopped_ = true;
            playPokerStopAnimate(rules_.getPockerNum());
        }
        return;
    }
    // The idle clock waits while the introduction box covers the game: no bet can be made then.
    if (closing_ || GameFreshManGuideManager::getInstance()->isGuideRunning()) return;
    const bool expired = rules_.tickIdle(dt);
    if (rules_.isCountDownOn() && !countdownShown_) {
        countdownShown_ = true;
        const int from = std::max(0, static_cast<int>(std::ceil(rules_.getCountDownLeft())) - 1);
        PlayScaleGameCountDownEffect(from, 1.0f, "BigNum_%d.png");
    }
    if (!expired) return;
    // Nobody bet: the stake on the table is taken as if the close button had been pressed.
    cancelCountDown();
    unschedule("scale.cycle");
    closing_ = true;
    if (closeItem_ != nullptr) closeItem_->setEnabled(false);
    createPokerResultAnimate(rules_.getGolds() > 0 ? kResultWin : kResultLost);
}

void ScaleGame::PlayScaleGameCountDownEffect(int from, float interval, const char* format) {
    removeNode(kTagCountDown);
    engine::Node* digits = engine::Node::create();
    digits->setPosition(cardPlace_);
    addChild(digits, 1010, kTagCountDown);
    for (int n = from; n >= 0; --n) {
        char frame[32];
        std::snprintf(frame, sizeof frame, format, n);
        engine::Sprite* digit = sprite(frame);
        if (digit == nullptr) continue;
        digit->setVisible(false);
        digit->setScale(2.0f);
        digits->addChild(digit);
        const float start = static_cast<float>(from - n) * interval;
        digit->runAction(
            engine::Sequence::create(engine::DelayTime::create(start), engine::Show::create(),
                                     engine::EaseExponentialOut::create(engine::ScaleTo::create(0.25f, 1.4f)),
                                     engine::DelayTime::create(std::max(0.0f, interval - 0.35f)),
                                     engine::FadeOut::create(0.1f), engine::Hide::create()));
    }
}

void ScaleGame::playPokerStopAnimate(int card) {
    unschedule("scale.cycle");
    removeNode(kTagShownCard);
    if (PokerSprite* shown = PokerSprite::create(card)) {
        shown->setPosition(cardPlace_);
        addChild(shown, 1000, kTagShownCard);
    }
    actioncallback();
}

void ScaleGame::actioncallback() {
    engine::log(engine::LogLevel::Info, "ScaleGame", "%s", "actioncallBack!!!!");
    const bool big = rules_.getStakes() == ScaleGameRules::kBig;
    if (engine::Node* lit = getChildByTag(big ? kTagBlinkBig : kTagBlinkSmall))
        lit->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f),
                                                engine::DelayTime::create(0.3f),
                                                engine::ScaleTo::create(0.1f, 1.0f)));
    const ScaleGameRules::Result result = rules_.judgeBet();
    if (result == ScaleGameRules::kLoss && closeItem_ != nullptr) closeItem_->setEnabled(false);
    PlayNoticeEffect(result == ScaleGameRules::kWin    ? kNoticeWin
                     : result == ScaleGameRules::kDraw ? kNoticeDraw
                                                       : kNoticeLost);
}

void ScaleGame::PlayNoticeEffect(NoticeID notice) {
    removeNode(kTagNotice);
    const char* frame = notice == kNoticeWin    ? "ImageLabel_DoubleReward.png"
                        : notice == kNoticeDraw ? "ImageLabel_Draw.png"
                                                : "ImageLabel_Clean.png";
    sound()->PlaySoundEffect(notice == kNoticeWin    ? Effect_ScaleGameWin
                             : notice == kNoticeDraw ? Effect_ScaleGameDraw
                                                     : Effect_ScaleGameLose,
                             false);
    resultText_ = notice == kNoticeWin ? "double" : notice == kNoticeDraw ? "draw" : "lost";
    if (engine::Sprite* label = sprite(frame)) {
        label->setPosition(cardPlace_);
        label->setScale(3.0f);
        label->setOpacity(0);
        addChild(label, 1005, kTagNotice);
        label->runAction(engine::EaseExponentialIn::create(
            engine::Spawn::create(engine::ScaleTo::create(0.1f, 1.0f), engine::FadeIn::create(0.1f))));
        // A win or a draw clears its word for the next bet; a loss keeps it over its card.
        if (notice != kNoticeLost)
            label->runAction(engine::Sequence::create(engine::DelayTime::create(kNoticeSeconds),
                                                      engine::RemoveSelf::create()));
    }
    engine::RefPtr<ScaleGame> self(this);
    if (notice == kNoticeWin) {
        constexpr float kBlinkSeconds = 1.5f;
        for (engine::Sprite* light : marquees_) light->runAction(engine::Blink::create(kBlinkSeconds, 6));
        runAction(engine::Sequence::create(engine::DelayTime::create(kBlinkSeconds + 1.0f),
                                           engine::CallFunc::create([self] { self->ResetAll(); })));
        PlayStartFlyEffect();
    } else {
        darkenMarquee();
    }
    PlayGoldCountEffect();
}

void ScaleGame::PlayStartFlyEffect() {
    sound()->PlaySoundEffect(Effect_ScaleGameStarsFly, false);
    const int won = rules_.getWins();
    if (won < 1 || won > ScaleGameRules::kMaxWins) return;
    engine::Sprite* star = sprite(kLitStar);
    if (star == nullptr) return;
    const size_t index = static_cast<size_t>(won - 1);
    star->setPosition(starPlaces_[index]);
    star->setScale(2.0f);
    addChild(star, 1000, kTagFirstLitStar + won - 1);
    engine::RefPtr<ScaleGame> self(this);
    star->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseExponentialOut::create(engine::ScaleTo::create(0.9f, 1.0f)),
                              engine::EaseExponentialOut::create(engine::RotateBy::create(1.0f, 360.0f))),
        engine::CallFunc::create([self, index] { self->starLit_[index] = true; })));
}

void ScaleGame::PlayGoldCountEffect() {
    sound()->PlaySoundEffect(Effect_ScaleGameNumber, false);
    const ScaleGameRules::Result result = rules_.getResult();
    engine::RefPtr<ScaleGame> self(this);
    engine::FiniteTimeAction* then = nullptr;
    if (result == ScaleGameRules::kDraw)
        then = engine::Sequence::create(engine::DelayTime::create(kNoticeSeconds),
                                        engine::CallFunc::create([self] { self->ResetAll(); }));
    else if (result == ScaleGameRules::kLoss)
        then = engine::CallFunc::create([self] { self->ResetAll(); });
    if (stakeLabel_ == nullptr) {
        if (then != nullptr) runAction(then);
        return;
    }
    stakeLabel_->SetNumber(getGolds());
    stakeLabel_->stopAllActions();
    stakeLabel_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.5f),
                                                    engine::DelayTime::create(0.25f),
                                                    engine::ScaleTo::create(0.1f, 0.8f), then, nullptr));
}

void ScaleGame::ResetAll() {
    if (closing_) return;
    rules_.setIdleArmed(true);
    setBetMenuEnabled(true);
    if (rules_.getWins() >= ScaleGameRules::kMaxWins) {
        setBetMenuEnabled(false);
        closeScaleGameCallBack();
        return;
    }
    if (rules_.getResult() == ScaleGameRules::kLoss) {
        setBetMenuEnabled(false);
        closing_ = true;
        createPokerResultAnimate(kResultLost);
        return;
    }
    busy_ = false;
    lightSide(rules_.getStakes());
    blinkBetButtons();
    animateMarquee();
    restartCardCycle();
    sound()->stopAllEffect();
    loopSound_ = sound()->PlaySoundEffect(Effect_ScaleGameMusic, true);
}

// ---------------------------------------------------------------------------------- the end of a game

void ScaleGame::closeScaleGameCallBack() {
    if (closing_) return;
    closing_ = true;
    sound()->PlaySoundEffect(Effect_CommonMenu, false);
    if (closeItem_ != nullptr) closeItem_->setEnabled(false);
    setBetMenuEnabled(false);
    // The game keeps the touches until it gives the battle back: a tap during the result screen
    // would otherwise reach the battle's buttons under it.
    cancelCountDown();
    createPokerResultAnimate(rules_.getGolds() > 0 ? kResultWin : kResultLost);
}

void ScaleGame::createPokerResultAnimate(ResultID result) {
    if (resultShown_) return;
    resultShown_ = true;
    rules_.end();
    const bool won = result == kResultWin;
    setBetMenuEnabled(false);
    if (closeItem_ != nullptr) closeItem_->setEnabled(false);
    sound()->stopAllEffect();
    sound()->PlaySoundEffect(won ? Effect_ScaleGameOverWin : Effect_ScaleGameOverLose, false);
    const int amount = won ? getGolds() : getLostGolds();
    // The screen tells the amount now; the card's word under it would only blur it.
    removeNode(kTagNotice);
    resultText_ = (won ? "win " : "lose ") + std::to_string(amount);
    const engine::Vec2 centre = screenCentre();
    if (engine::Sprite* mask = sprite("MaskLayer.png")) {
        const engine::Size design = UiKit::designSize();
        mask->setScaleX(design.width / mask->getContentSize().width);
        mask->setScaleY(design.height / mask->getContentSize().height);
        mask->setPosition(centre);
        mask->setOpacity(0);
        addChild(mask, 25000, kTagResultMask);
        mask->runAction(engine::FadeIn::create(1.0f));
    }
    engine::Node* holder = engine::Node::create();
    holder->setPosition(centre);
    addChild(holder, 25200, kTagResultHolder);
    if (engine::Sprite* title = sprite(won ? "MsgTitleContentWin.png" : "MsgTitleContentLose.png")) {
        // From just past the right edge of the screen to the middle.
        title->setPosition(UiKit::designSize().width / 2.0f + title->getContentSize().width / 2.0f,
                           UiKit::points(70));
        holder->addChild(title, 1, won ? kTagResultWinTitle : kTagResultLostTitle);
        title->runAction(engine::EaseExponentialIn::create(
            engine::MoveTo::create(kResultTitleSeconds, engine::Vec2(0, UiKit::points(70)))));
    }
    GoldLabelLayer* amountLabel = GoldLabelLayer::create(amount);
    engine::Sprite* coin = sprite("UIElement/UIpng/Coins.png");
    const float width =
        amountLabel != nullptr ? amountLabel->getContentSize().width * amountLabel->getScale() : 0;
    const float coinWidth = coin != nullptr ? coin->getContentSize().width : 0;
    const float gap = UiKit::points(10);
    const float left = -(coinWidth + gap + width) / 2.0f;
    if (coin != nullptr) {
        coin->setPosition(left + coinWidth / 2.0f, -UiKit::points(20));
        holder->addChild(coin, 1, kTagResultCoin);
    }
    if (amountLabel != nullptr) {
        amountLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        amountLabel->setPosition(left + coinWidth + gap, -UiKit::points(20));
        amountLabel->setCascadeOpacityEnabled(true);
        holder->addChild(amountLabel, 1, kTagResultAmount);
    }
    engine::RefPtr<ScaleGame> self(this);
    holder->runAction(
        engine::Sequence::create(engine::DelayTime::create(kResultTitleSeconds + kResultRestSeconds),
                                 engine::CallFunc::create([self, won] {
                                     if (won)
                                         self->WinresultActionCallBack();
                                     else
                                         self->LostresultActionCallBack();
                                 })));
}

void ScaleGame::WinresultActionCallBack() {
    closeResultScreen(true);
}

void ScaleGame::LostresultActionCallBack() {
    closeResultScreen(false);
}

// The mask, the title and the coin go; the amount fades, then the game pays (a win) and leaves.
void ScaleGame::closeResultScreen(bool won) {
    setBetMenuEnabled(false);
    removeNode(kTagResultMask);
    engine::Node* holder = getChildByTag(kTagResultHolder);
    if (holder == nullptr) return;
    for (int tag : {kTagResultWinTitle, kTagResultLostTitle, kTagResultCoin})
        if (engine::Node* node = holder->getChildByTag(tag)) node->removeFromParent();
    engine::RefPtr<ScaleGame> self(this);
    engine::FiniteTimeAction* done = engine::CallFunc::create([self, won] {
        if (won)
            self->WinNoticeActionCallBack();
        else
            self->LostNoticeActionCallBack();
    });
    if (engine::Node* amount = holder->getChildByTag(kTagResultAmount))
        amount->runAction(engine::Sequence::create(engine::DelayTime::create(kResultAmountSeconds),
                                                   engine::FadeOut::create(kResultFadeSeconds), done,
                                                   nullptr));
    else
        runAction(engine::Sequence::create(
            engine::DelayTime::create(kResultAmountSeconds + kResultFadeSeconds), done, nullptr));
}

void ScaleGame::WinNoticeActionCallBack() {
    pay(rules_.take());
    leaveBattleBack();
}

void ScaleGame::LostNoticeActionCallBack() {
    rules_.take();  // nothing is owed after a loss or a stake of 0; the game is settled
    leaveBattleBack();
}

void ScaleGame::pay(unsigned amount) {
    if (amount == 0) return;
    GameStorageManager* storage = GameStorageManager::getInstance();
    storage->getAchievements().noteMiniGameWin();
    if (scene_ != nullptr)
        scene_->creditCoins(amount, BattleRules::CoinSource::MiniGame);
    else
        storage->setGlobalCurPlayerCoins(storage->getGloabalCurPlayerCoins() + amount);
    auto* stats = GameDataCollectMangager::getInstance();
    stats->setGainGold(stats->getGainGold() + amount);
    WorldPacket packet(TalkingDataThread::OpRewardVirtualCurrency, 32);
    packet << static_cast<double>(amount) << std::string("106");
    TalkingDataThread::getInstance()->SendPacket(&packet);
    engine::log(engine::LogLevel::Info, "ScaleGame", "paid %u", amount);
}

// The battle runs again; the game slides out to the left and waits hidden for the next opening.
void ScaleGame::leaveBattleBack() {
    if (leaving_) return;
    leaving_ = true;
    removeNode(kTagResultHolder);
    unschedule("scale.cycle");
    sound()->stopEffect(loopSound_);
    loopSound_ = 0;
    giveBattleBack();
    leaveOpen();
    EffectManager::getInstance()->PlayScaleGameMaskLayerCloseEffect(0.5f, this);
}

void ScaleGame::onExit() {
    // A battle torn down under an opening pays the stake still on the table, once.
    pay(rules_.take());
    if (shownGame == this) shownGame = nullptr;
    MiniGameLayer::onExit();
}

// ------------------------------------------------------------------------------------------ the dump

ScaleGame::Phase ScaleGame::getPhase() const {
    if (!isVisible()) return Phase::Hidden;
    if (leaving_) return Phase::Leaving;
    if (resultShown_) return Phase::Result;
    return busy_ ? Phase::Judging : Phase::Betting;
}

int ScaleGame::getLitStars() const {
    int lit = 0;
    for (bool star : starLit_) lit += star ? 1 : 0;
    return lit;
}

std::vector<std::string> ScaleGame::inspectTexts() const {
    GameStringManager* strings = GameStringManager::getInstance();
    std::vector<std::string> texts{strings->getStringByID(kTitleString), strings->getStringByID(kSmallString),
                                   strings->getStringByID(kBigString), std::to_string(getGolds())};
    if (!resultText_.empty()) texts.push_back(resultText_);
    return texts;
}
