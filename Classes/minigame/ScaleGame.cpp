#include "minigame/ScaleGame.h"

#include <cstdio>
#include <cstdlib>

#include "app/GameRandom.h"
#include "app/WorldPacket.h"
#include "battle/BattleNumbers.h"
#include "battle/GameScene.h"
#include "data/GameStringManager.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Sprite.h"
#include "platform/common/TalkingDataThread.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"

namespace {
constexpr int kTagResultMask = 100001;
constexpr int kTagResultHolder = 100002;
constexpr int kTagNotice = 10008;
constexpr int kTagCountDown = 29;
constexpr const char* kBodies[13] = {
    "ZombieAllBody_Giant.png",  "ZombieAllBody_Child.png",      "ZombieAllBody_LuFei.png",
    "ZombieAllBody_MeiMei.png", "ZombieAllBody_SkateBoard.png", "ZombieAllBody_Aunt.png",
    "ZombieAllBody_BIRD.png",   "ZombieAllBody_Apple.png",      "ZombieAllBody_Thief.png",
    "ZombieAllBody_Clown.png",  "ZombieAllBody_Radio.png",      "ZombieAllBody_SunFlower.png",
    "ZombieAllBody_BigGuy.png"};

constexpr const char* kStarFrame = "rewardmani.png";
constexpr float kStarScale = 0.55f;
constexpr float kStarY = 128.0f;

float starX(int i) {
    return -150.0f + 60.0f * static_cast<float>(i);
}

engine::Vec2 screenCentre() {
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    return engine::Vec2(screen.width / 2.0f, screen.height / 2.0f);
}

engine::MenuItemSprite* button(const char* normalFrame, const char* selectedFrame, const char* name,
                               const char* word, std::function<void()> click) {
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(normalFrame);
    engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName(selectedFrame);
    if (normal == nullptr || selected == nullptr) return nullptr;
    auto* item = engine::MenuItemSprite::create(normal, selected,
                                                [click = std::move(click)](engine::Ref*) { click(); });
    item->setName(name);
    if (word != nullptr)
        for (engine::Sprite* plate : {normal, selected})
            if (engine::LabelBMFont* label =
                    engine::LabelBMFont::create(word, "UIElement/Font/Font_MsgButtonWord.fnt")) {
                label->setPosition(plate->getContentSize().width / 2.0f,
                                   plate->getContentSize().height / 2.0f);
                plate->addChild(label);
            }
    return item;
}
}  // namespace

ScaleGame* ScaleGame::createScaleGame(GameScene* scene, int amount) {
    if (scene == nullptr || MiniGameLayer::getOpen() != nullptr) return nullptr;
    return engine::createWith<ScaleGame>([&](ScaleGame& game) { return game.initScaleGame(scene, amount); });
}

bool ScaleGame::initScaleGame(GameScene* scene, int amount) {
    if (!initMiniGame(scene, "301")) return false;
    engine::log(engine::LogLevel::Info, "ScaleGame", "%s", "ScaleGame create!");
    // A negative amount (a broken caller) is a stake of 0: it can be played and pays nothing.
    rules_.open(amount > 0 ? static_cast<unsigned>(amount) : 0u);
    buildLayout();
    SoundManager::getInstance()->StopMusic();
    loopSound_ = SoundManager::getInstance()->PlaySoundEffect(Effect_ScaleGameMusic, true);
    schedule([this](float dt) { normalUpdate(dt); }, "scale.update");
    schedule([this](float dt) { pokerChangeUpdate(dt); }, 0.1f, "scale.cycle");
    return true;
}

void ScaleGame::buildLayout() {
    const engine::Vec2 centre = screenCentre();
    board_ = engine::Node::create();
    board_->setPosition(centre);
    addChild(board_);
    if (engine::Sprite* box = engine::Sprite::create("UIElement/UIpng/WindowContentBox.png")) {
        box->setScale(1.15f);
        board_->addChild(box, 0, 6);
    }
    if (engine::Sprite* floor = engine::Sprite::createWithSpriteFrameName("blinkfloor01.png")) {
        floor->setPosition(0, -40);
        board_->addChild(floor, 1, 16);
    }
    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("pokertitle.png")) {
        title->setPosition(0, 180);
        board_->addChild(title, 3, 15);
    }
    // Six stars in a row over the card, dark until won.
    stars_.assign(ScaleGameRules::kMaxWins, nullptr);
    for (int i = 0; i < ScaleGameRules::kMaxWins; ++i) {
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(kStarFrame);
        if (star == nullptr) continue;
        star->setScale(kStarScale);
        star->setColor(engine::Color3B(90, 90, 90));
        star->setPosition(starX(i), kStarY);
        board_->addChild(star, 4);
        stars_[static_cast<size_t>(i)] = star;
    }
    cardPlace_ = engine::Vec2(0, 10);
    for (int card = 1; card <= 13; ++card) {
        engine::Node* face = createPoker(card);
        if (face == nullptr) continue;
        face->setPosition(cardPlace_);
        face->setVisible(card == 1);
        board_->addChild(face, 100);
        faces_.push_back(face);
    }
    engine::RefPtr<ScaleGame> self(this);
    smallItem_ = button("small_btn_normal.png", "small_btn_selected.png", "scale.small", "SMALL 1-6",
                        [self] { self->StakesSelectCallBack(ScaleGameRules::kSmall); });
    bigItem_ = button("big_btn_normal.png", "big_bn_selected.png", "scale.big", "BIG 8-13",
                      [self] { self->StakesSelectCallBack(ScaleGameRules::kBig); });
    if (smallItem_ != nullptr && bigItem_ != nullptr) {
        smallItem_->setPosition(-250, 10);
        bigItem_->setPosition(250, 10);
        engine::Menu* bets = engine::Menu::create(bigItem_, smallItem_, nullptr);
        bets->setPosition(0, 0);
        board_->addChild(bets, 5, 3);
    }
    closeItem_ = button("WindowCloseMenuNormal.png", "WindowCloseMenuNormal.png", "scale.close", nullptr,
                        [self] { self->closeScaleGameCallBack(); });
    if (closeItem_ != nullptr) {
        engine::Menu* menu = engine::Menu::create(closeItem_, nullptr);
        menu->setPosition(330, 250);
        board_->addChild(menu, 5, 8);
    }
    if (engine::Sprite* bets = engine::Sprite::createWithSpriteFrameName("bets.png")) {
        bets->setPosition(-60, -190);
        board_->addChild(bets, 5, 13);
    }
    PlayGoldCountEffect();
}

engine::Node* ScaleGame::createPoker(int card) {
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("pokerback.png");
    if (back == nullptr) return nullptr;
    const engine::Size size = back->getContentSize();
    if (engine::Sprite* body = engine::Sprite::createWithSpriteFrameName(kBodies[card - 1])) {
        const float fit = std::min(1.0f, size.height * 0.6f / body->getContentSize().height);
        body->setScale(fit);
        body->setPosition(size.width / 2.0f, size.height / 2.0f);
        back->addChild(body, 1);
    }
    char corner[32];
    std::snprintf(corner, sizeof corner, "poker%d.png", card);
    if (engine::Sprite* upper = engine::Sprite::createWithSpriteFrameName(corner)) {
        upper->setPosition(upper->getContentSize().width * 0.7f,
                           size.height - upper->getContentSize().height * 0.7f);
        back->addChild(upper, 2);
    }
    if (engine::Sprite* lower = engine::Sprite::createWithSpriteFrameName(corner)) {
        lower->setRotation(180);
        lower->setPosition(size.width - lower->getContentSize().width * 0.7f,
                           lower->getContentSize().height * 0.7f);
        back->addChild(lower, 2);
    }
    return back;
}

void ScaleGame::pokerChangeUpdate(float) {
    if (faces_.empty() || shownCard_ != nullptr) return;
    cycle_ = (cycle_ + 1) % static_cast<int>(faces_.size());
    for (size_t i = 0; i < faces_.size(); ++i) faces_[i]->setVisible(static_cast<int>(i) == cycle_);
}

void ScaleGame::setMenusEnabled(bool enabled) {
    for (engine::MenuItem* item : {bigItem_, smallItem_})
        if (item != nullptr) item->setEnabled(enabled);
}

void ScaleGame::StakesSelectCallBack(ScaleGameRules::Side side) {
    if (busy_ || closing_ || rules_.isOver()) return;
    SoundManager::getInstance()->stopAllEffect();
    if (engine::Node* count = board_->getChildByTag(kTagCountDown)) count->removeFromParent();
    countDownShown_ = false;
    const int card = static_cast<int>(GameRandom::next() % 13) + 1;
    engine::log(engine::LogLevel::Info, "ScaleGame", "%s", side == ScaleGameRules::kSmall ? "small" : "big");
    busy_ = true;
    setMenusEnabled(false);
    const ScaleGameRules::Result result = rules_.bet(side, card);
    // The card stops at once: the draw has no delay.
    for (engine::Node* face : faces_) face->setVisible(false);
    if (shownCard_ != nullptr) shownCard_->removeFromParent();
    shownCard_ = createPoker(card);
    if (shownCard_ != nullptr) {
        shownCard_->setPosition(cardPlace_);
        board_->addChild(shownCard_, 1000, 12);
    }
    engine::log(engine::LogLevel::Info, "ScaleGame", "%s", "actioncallBack!!!!");
    for (engine::MenuItem* item : {smallItem_, bigItem_})
        if (item != nullptr)
            item->setColor(item == (side == ScaleGameRules::kSmall ? smallItem_ : bigItem_)
                               ? engine::Color3B(255, 255, 255)
                               : engine::Color3B(150, 150, 150));
    engine::MenuItem* chosen = side == ScaleGameRules::kSmall ? smallItem_ : bigItem_;
    if (chosen != nullptr)
        chosen->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f),
                                                   engine::DelayTime::create(0.3f),
                                                   engine::ScaleTo::create(0.1f, 1.0f)));
    if (result == ScaleGameRules::kLoss && closeItem_ != nullptr) closeItem_->setEnabled(false);
    PlayNoticeEffect(result);
}

void ScaleGame::PlayNoticeEffect(ScaleGameRules::Result result) {
    if (notice_ != nullptr) notice_->removeFromParent();
    const char* frame = result == ScaleGameRules::kWin    ? "ImageLabel_DoubleReward.png"
                        : result == ScaleGameRules::kDraw ? "ImageLabel_Draw.png"
                                                          : "ImageLabel_Clean.png";
    const SoundEffectType sound = result == ScaleGameRules::kWin    ? Effect_ScaleGameWin
                                  : result == ScaleGameRules::kDraw ? Effect_ScaleGameDraw
                                                                    : Effect_ScaleGameLose;
    SoundManager::getInstance()->PlaySoundEffect(sound, false);
    resultText_ = result == ScaleGameRules::kWin    ? "double"
                  : result == ScaleGameRules::kDraw ? "draw"
                                                    : "lost";
    notice_ = engine::Sprite::createWithSpriteFrameName(frame);
    engine::RefPtr<ScaleGame> self(this);
    if (notice_ != nullptr) {
        notice_->setPosition(cardPlace_);
        notice_->setScale(3.0f);
        notice_->setOpacity(0);
        board_->addChild(notice_, 1005, kTagNotice);
        notice_->runAction(engine::EaseExponentialIn::create(
            engine::Spawn::create(engine::ScaleTo::create(0.1f, 1.0f), engine::FadeIn::create(0.1f))));
    }
    if (result == ScaleGameRules::kWin) PlayStartFlyEffect();
    PlayGoldCountEffect();
    const float wait = result == ScaleGameRules::kLoss ? 0.6f : kNoticeSeconds;
    runAction(
        engine::Sequence::create(engine::DelayTime::create(wait), engine::CallFunc::create([self, result] {
                                     if (result != ScaleGameRules::kLoss && self->notice_ != nullptr) {
                                         self->notice_->removeFromParent();
                                         self->notice_ = nullptr;
                                         self->resultText_.clear();
                                     }
                                     self->ResetAll();
                                 })));
}

void ScaleGame::PlayStartFlyEffect() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_ScaleGameStarsFly, false);
    const int won = rules_.getWins();
    engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(kStarFrame);
    if (star == nullptr || won < 1 || won > ScaleGameRules::kMaxWins) return;
    star->setPosition(starX(won - 1), kStarY);
    star->setScale(2.0f);
    board_->addChild(star, 1000, 10009 + won - 1);
    engine::Sprite* mark = stars_[static_cast<size_t>(won - 1)];
    star->runAction(engine::Sequence::create(
        engine::EaseExponentialOut::create(engine::Spawn::create(engine::ScaleTo::create(0.9f, kStarScale),
                                                                 engine::RotateBy::create(1.0f, 360.0f))),
        engine::CallFunc::create([mark] {
            if (mark != nullptr) mark->setColor(engine::Color3B(255, 255, 255));
        })));
}

void ScaleGame::PlayGoldCountEffect() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_ScaleGameNumber, false);
    if (stakeLabel_ != nullptr) stakeLabel_->removeFromParent();
    stakeLabel_ = BattleNumbers::digitRow("OrangeNum_%d.png", rules_.getGolds(), 0.8f, 0.0f);
    if (stakeLabel_ == nullptr) return;
    stakeLabel_->setPosition(0, -205);
    board_->addChild(stakeLabel_, 5, 11);
    stakeLabel_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.5f),
                                                    engine::DelayTime::create(0.25f),
                                                    engine::ScaleTo::create(0.1f, 1.0f)));
}

void ScaleGame::ResetAll() {
    if (closing_) return;
    busy_ = false;
    if (rules_.getWins() >= ScaleGameRules::kMaxWins) {
        closeScaleGameCallBack();
        return;
    }
    if (rules_.getResult() == ScaleGameRules::kLoss) {
        closing_ = true;
        setMenusEnabled(false);
        rules_.take();
        createPokerResultAnimate(false, rules_.getLostGolds());
        return;
    }
    setMenusEnabled(true);
    if (shownCard_ != nullptr) {
        shownCard_->removeFromParent();
        shownCard_ = nullptr;
    }
    rules_.setIdleArmed(true);
    SoundManager::getInstance()->stopAllEffect();
    loopSound_ = SoundManager::getInstance()->PlaySoundEffect(Effect_ScaleGameMusic, true);
}

void ScaleGame::normalUpdate(float dt) {
    if (busy_ || closing_) return;
    const bool expired = rules_.tickIdle(dt);
    if (rules_.isCountDownOn() && !countDownShown_) showCountDown();
    if (expired) closeScaleGameCallBack();
}

void ScaleGame::showCountDown() {
    countDownShown_ = true;
    engine::Node* digits = engine::Node::create();
    board_->addChild(digits, 1010, kTagCountDown);
    digits->setPosition(cardPlace_.x, cardPlace_.y + 40);
    for (int n = 3; n >= 1; --n) {
        char frame[32];
        std::snprintf(frame, sizeof frame, "BigNum_%d.png", n);
        engine::Sprite* digit = engine::Sprite::createWithSpriteFrameName(frame);
        if (digit == nullptr) continue;
        digit->setVisible(false);
        digits->addChild(digit);
        const float start = static_cast<float>(3 - n) * 1.0f;
        digit->runAction(engine::Sequence::create(
            engine::DelayTime::create(start), engine::Show::create(), engine::ScaleTo::create(0.2f, 1.3f),
            engine::ScaleTo::create(0.2f, 1.0f), engine::DelayTime::create(0.6f), engine::Hide::create()));
    }
}

void ScaleGame::closeScaleGameCallBack() {
    if (closing_) return;
    closing_ = true;
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    setMenusEnabled(false);
    if (closeItem_ != nullptr) closeItem_->setEnabled(false);
    if (engine::Node* count = board_->getChildByTag(kTagCountDown)) count->removeFromParent();
    const unsigned amount = rules_.take();
    pay(amount);
    createPokerResultAnimate(amount > 0, amount > 0 ? amount : rules_.getLostGolds());
}

void ScaleGame::pay(unsigned amount) {
    if (amount == 0) return;
    GameStorageManager* storage = GameStorageManager::getInstance();
    if (scene_ != nullptr)
        scene_->creditCoins(amount);
    else
        storage->setGlobalCurPlayerCoins(storage->getGloabalCurPlayerCoins() + amount);
    auto* stats = GameDataCollectMangager::getInstance();
    stats->setGainGold(stats->getGainGold() + amount);
    WorldPacket packet(TalkingDataThread::OpRewardVirtualCurrency, 32);
    packet << static_cast<double>(amount) << std::string("106");
    TalkingDataThread::getInstance()->SendPacket(&packet);
    engine::log(engine::LogLevel::Info, "ScaleGame", "paid %u", amount);
}

void ScaleGame::createPokerResultAnimate(bool win, unsigned amount) {
    SoundManager::getInstance()->stopAllEffect();
    SoundManager::getInstance()->PlaySoundEffect(win ? Effect_ScaleGameOverWin : Effect_ScaleGameOverLose,
                                                 false);
    resultText_ = (win ? "win " : "lose ") + std::to_string(amount);
    const engine::Vec2 centre = screenCentre();
    if (engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName("MaskLayer.png")) {
        const engine::Size screen = engine::Director::getInstance()->getWinSize();
        mask->setScaleX(screen.width / mask->getContentSize().width);
        mask->setScaleY(screen.height / mask->getContentSize().height);
        mask->setPosition(centre);
        mask->setOpacity(0);
        addChild(mask, 25000, kTagResultMask);
        mask->runAction(engine::FadeIn::create(1.0f));
    }
    engine::Node* holder = engine::Node::create();
    holder->setPosition(centre);
    addChild(holder, 25200, kTagResultHolder);
    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(win ? "MsgTitleContentWin.png"
                                                                              : "MsgTitleContentLose.png")) {
        title->setPosition(centre.x * 2.0f, 80);
        holder->addChild(title, 1, win ? 10006 : 10007);
        title->runAction(
            engine::EaseExponentialIn::create(engine::MoveTo::create(1.0f, engine::Vec2(0, 80))));
    }
    engine::Node* amountRow = BattleNumbers::digitRow("OrangeNum_%d.png", amount, 1.0f, 0.0f);
    float width = amountRow != nullptr ? amountRow->getContentSize().width : 0.0f;
    if (engine::Sprite* coin = engine::Sprite::create("UIElement/UIpng/Coins.png")) {
        coin->setPosition(-width / 2.0f - 30.0f, -30);
        holder->addChild(coin, 1, 10003);
    }
    if (amountRow != nullptr) {
        amountRow->setPosition(-width / 2.0f + 10.0f, -50);
        holder->addChild(amountRow, 1, 10004);
    }
    engine::RefPtr<ScaleGame> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(2.0f),
                                       engine::CallFunc::create([self] { self->finish(); })));
}

void ScaleGame::finish() {
    if (finished_) return;
    finished_ = true;
    SoundManager::getInstance()->stopEffect(loopSound_);
    leaveOpen();
    unscheduleAllCallbacks();
    giveBattleBack();
    EffectManager::getInstance()->PlayScaleGameMaskLayerCloseEffect(0.5f, nullptr);
    runAction(
        engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(-screenCentre().x * 2.0f, 0)),
                                 engine::RemoveSelf::create()));
}

void ScaleGame::onExit() {
    // A battle torn down under the game pays the stake still on the table, once.
    if (!rules_.isPaid()) pay(rules_.take());
    MiniGameLayer::onExit();
}

std::vector<std::string> ScaleGame::inspectTexts() const {
    std::vector<std::string> texts{GameStringManager::getInstance()->getStringByID(67),
                                   std::to_string(rules_.getGolds())};
    if (!resultText_.empty()) texts.push_back(resultText_);
    return texts;
}
