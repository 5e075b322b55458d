#include "minigame/Luckywheel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/WorldPacket.h"
#include "battle/BattleNumbers.h"
#include "battle/GameScene.h"
#include "data/GameConfigLoad.h"
#include "data/GameStringManager.h"
#include "effects/EffectManager.h"
#include "effects/GameEffectManager.h"
#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/draw/Animate.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"
#include "guide/GameFreshManGuideManager.h"
#include "guide/GameFreshManGuideStep.h"
#include "platform/common/TalkingDataThread.h"
#include "progress/GameStorageManager.h"
#include "ui/MsgContentBoardProvider.h"
#include "zombie/GameCoins.h"
#include "zombie/NormalCoins.h"

namespace {
constexpr int kTagBoard = 1;
constexpr int kTagPot = 22;
constexpr int kTagCrystals = 8;
constexpr int kTagSpinLabel = 11;
constexpr int kTagWheel = 19;
constexpr int kTagIdleMarquee = 25;
constexpr int kTagRunMarquee = 26;
constexpr int kTagLightRing = 24;
constexpr int kOptionZ = 7;
constexpr float kDegreesPerOption = 30.0f;

GameStorageManager* storage() {
    return GameStorageManager::getInstance();
}

std::string formatted(int stringId, int value) {
    char text[128];
    std::snprintf(text, sizeof text, GameStringManager::getInstance()->getStringByID(stringId), value);
    return text;
}
}  // namespace

Luckywheel* Luckywheel::createLuckywheel(GameScene* scene) {
    if (scene == nullptr || MiniGameLayer::getOpen() != nullptr) return nullptr;
    return engine::createWith<Luckywheel>([&](Luckywheel& wheel) { return wheel.initLuckwheelGame(scene); });
}

bool Luckywheel::initLuckwheelGame(GameScene* scene) {
    const GameConfigLoad* config = GameConfigLoad::getInstance();
    const LuckyWheelConfigInfo settings = config->getLuckywheelconfig2();
    std::vector<LuckyWheelOptionInfo> options = config->getLuckywheelVec();
    if (options.empty()) {
        engine::log(engine::LogLevel::Error, "Luckywheel", "%s",
                    "no wheel options: check config/luckywheelconfig.csv in the package");
        return false;
    }
    rules_ = std::make_unique<LuckyWheelRules>(std::move(options), config->getLuckywheelconfig3Vec(),
                                               settings.freeSpins, settings.crystalPriceStep);
    if (!initMiniGame(scene, "300")) return false;
    buildBoard();
    buildWheel();
    updateSpinLabel();
    updateCrystals();
    updatePot();
    return true;
}

void Luckywheel::onEnter() {
    MiniGameLayer::onEnter();
    GameFreshManGuideManager::getInstance()->playFreshManGuide(FreshManGuideStep_LuckyWheel, getParent(),
                                                               this);
}

void Luckywheel::onExit() {
    // A battle torn down under the wheel (leaving, the app closing) still owes the pot: settle a
    // turning spin and credit the record directly, once.
    if (!rules_->isClosed()) payIntoRecord(rules_->close(playerLevel()));
    MiniGameLayer::onExit();
}

unsigned Luckywheel::playerLevel() const {
    return storage()->getGlobalCurPlayerLevel();
}

void Luckywheel::payIntoRecord(unsigned pot) {
    if (pot == 0 || paid_) return;
    paid_ = true;
    storage()->setGlobalCurPlayerCoins(storage()->getGloabalCurPlayerCoins() + pot);
    WorldPacket packet(TalkingDataThread::OpRewardVirtualCurrency, 32);
    packet << static_cast<double>(pot) << std::string("105");
    TalkingDataThread::getInstance()->SendPacket(&packet);
}

void Luckywheel::buildBoard() {
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    const float s = engine::Director::getInstance()->getContentScaleFactor();
    const engine::Size size(774.0f / s, 613.0f / s);
    board_ = engine::Node::create();
    board_->setContentSize(size);
    board_->ignoreAnchorPointForPosition(false);
    board_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    board_->setPosition(screen.width / 2.0f, screen.height / 15.0f + size.height / 2.0f);
    addChild(board_, 0, kTagBoard);
    if (engine::Scale9Sprite* plate = MsgContentBoardProvider::getInstance()->getMsgBoard(5, size)) {
        plate->setPosition(size.width / 2.0f, size.height / 2.0f);
        board_->addChild(plate, 0);
    }
    for (const char* frame : {"LuckyWheelBoard_2.png", "LuckyWheelBoard_1.png"}) {
        if (engine::Sprite* deco = engine::Sprite::createWithSpriteFrameName(frame)) {
            deco->setPosition(size.width / 2.0f, size.height / 2.0f);
            board_->addChild(deco, 1);
        }
    }
    if (engine::Sprite* idle = engine::Sprite::createWithSpriteFrameName("NewMarquee_1.png")) {
        idle->setPosition(size.width / 2.0f, size.height / 2.0f);
        board_->addChild(idle, 2, kTagIdleMarquee);
    }
    if (engine::Sprite* running = engine::Sprite::createWithSpriteFrameName("NewMarquee_4.png")) {
        running->setPosition(size.width / 2.0f, size.height / 2.0f);
        running->setVisible(false);
        board_->addChild(running, 2, kTagRunMarquee);
    }
    // Crystals at the upper left, the pot at the upper right, the level bonus under the pot.
    if (engine::Sprite* count = engine::Sprite::createWithSpriteFrameName("CoinsAndCrystalsCountBox.png")) {
        count->setPosition(size.width * 0.2f, size.height - 40.0f / s);
        board_->addChild(count, 3, 6);
    }
    if (engine::Sprite* crystal = engine::Sprite::create("UIElement/UIpng/Crystals.png")) {
        crystal->setPosition(size.width * 0.2f - 70.0f / s, size.height - 40.0f / s);
        board_->addChild(crystal, 4, 5);
    }
    if (engine::Sprite* count = engine::Sprite::createWithSpriteFrameName("CoinsAndCrystalsCountBox.png")) {
        count->setPosition(size.width * 0.8f, size.height - 40.0f / s);
        board_->addChild(count, 3);
    }
    if (engine::Sprite* coin = engine::Sprite::create("UIElement/UIpng/Coins.png")) {
        coin->setPosition(size.width * 0.8f - 70.0f / s, size.height - 40.0f / s);
        board_->addChild(coin, 4, 14);
    }
    const long long level = playerLevel();
    engine::Node* bonus = engine::Node::create();
    float x = 0;
    auto add = [&](engine::Node* part, float scale) {
        if (part == nullptr) return;
        part->setAnchorPoint(engine::Vec2(0, 0));
        part->setScale(scale);
        part->setPosition(x, 0);
        x += part->getContentSize().width * scale + 2.0f;
        bonus->addChild(part);
    };
    add(engine::Sprite::createWithSpriteFrameName("BlueLv.png"), 0.7f);
    add(BattleNumbers::digitRow("BlueNum_%d.png", level, 1.0f, 0.0f), 0.7f);
    add(engine::Sprite::createWithSpriteFrameName("BluePlus.png"), 0.6f);
    add(BattleNumbers::digitRow("BlueNum_%d.png", level - 1, 1.0f, 0.0f), 0.7f);
    add(engine::Sprite::createWithSpriteFrameName("BlueRemainder.png"), 0.7f);
    bonus->setPosition(size.width * 0.8f - x / 2.0f, size.height - 95.0f / s);
    board_->addChild(bonus, 4);

    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("WindowCloseMenuNormal.png");
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName("WindowCloseMenuNormal.png");
    if (normal != nullptr && pressed != nullptr) {
        pressed->setScale(0.9f);
        engine::RefPtr<Luckywheel> self(this);
        auto* close = engine::MenuItemSprite::create(
            normal, pressed, [self](engine::Ref*) { self->closeLuckywheelCallback(); });
        close->setName("wheel.close");
        closeItem_ = close;
        engine::Menu* menu = engine::Menu::create(close, nullptr);
        menu->setPosition(size.width - 10.0f / s, size.height - 10.0f / s);
        board_->addChild(menu, 10, 3);
    }
}

void Luckywheel::buildWheel() {
    const engine::Size size = board_->getContentSize();
    const engine::Vec2 centre(size.width / 2.0f, size.height / 2.0f - 20.0f);
    if (engine::Sprite* middle = engine::Sprite::createWithSpriteFrameName("middleWheel.png")) {
        middle->setScale(0.95f);
        middle->setPosition(centre);
        board_->addChild(middle, 4, 20);
    }
    wheel_ = engine::Sprite::createWithSpriteFrameName("baseWheel.png");
    if (wheel_ == nullptr) return;
    wheel_->setPosition(centre);
    board_->addChild(wheel_, 6, kTagWheel);
    // The wheel's picture under the wheel as a button: a tap on the wheel presses it.
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("baseWheel.png");
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName("baseWheel.png");
    if (normal != nullptr && pressed != nullptr) {
        engine::RefPtr<Luckywheel> self(this);
        spinItem_ =
            engine::MenuItemSprite::create(normal, pressed, [self](engine::Ref*) { self->clickStartMenu(); });
        spinItem_->setName("wheel.spin");
        engine::Menu* menu = engine::Menu::create(spinItem_, nullptr);
        menu->setPosition(centre);
        board_->addChild(menu, 5, 17);
    }
    if (engine::Sprite* ring = engine::Sprite::createWithSpriteFrameName("LuckyWheel_LightRing.png")) {
        ring->setPosition(wheel_->getContentSize().width / 2.0f, wheel_->getContentSize().height / 2.0f);
        wheel_->addChild(ring, 8, kTagLightRing);
        ring->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(2.0f, 0), engine::DelayTime::create(2.0f),
                                     engine::FadeTo::create(1.0f, 255), engine::DelayTime::create(1.0f))));
    }
    pointer_ = engine::Sprite::createWithSpriteFrameName("dirPin.png");
    if (pointer_ != nullptr) {
        pointer_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        pointer_->setPosition(centre.x, centre.y - pointer_->getContentSize().height * 0.35f);
        board_->addChild(pointer_, 9, 21);
    }
    buildOptionPictures();
}

engine::Sprite* Luckywheel::optionPicture(int index) {
    const LuckyWheelOptionInfo& option = rules_->getOptions()[static_cast<size_t>(index)];
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(option.picture);
    if (picture == nullptr) picture = engine::Sprite::createWithSpriteFrameName("clownhead.png");
    if (picture == nullptr) return nullptr;
    const engine::Size wheelSize = wheel_->getContentSize();
    const engine::Vec2 centre(wheelSize.width / 2.0f, wheelSize.height / 2.0f);
    float lift = 40.0f;
    if (engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName("duckhead.png"))
        lift = probe->getContentSize().height / 2.0f;
    // Position 0 at the bottom, each next one 30 degrees further round the centre, counter-clockwise:
    // turning the wheel clockwise by 30 p + 180 degrees brings position p under the pointer.
    const float radius = centre.y - lift;
    const float angle = static_cast<float>(index) * kDegreesPerOption * 3.14159265f / 180.0f;
    picture->setPosition(centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle));
    picture->setRotation(-static_cast<float>(index) * kDegreesPerOption);
    wheel_->addChild(picture, kOptionZ);
    return picture;
}

void Luckywheel::buildOptionPictures() {
    pictures_.assign(rules_->getOptions().size(), nullptr);
    for (size_t i = 0; i < pictures_.size(); ++i) pictures_[i] = optionPicture(static_cast<int>(i));
}

void Luckywheel::updateSpinLabel() {
    if (spinLabel_ != nullptr) spinLabel_->removeFromParent();
    const engine::Size size = board_->getContentSize();
    spinText_ = rules_->isNextSpinFree() ? formatted(38, rules_->freeSpinsLeft())
                                         : formatted(39, static_cast<int>(rules_->nextPrice()));
    engine::Node* row = engine::Node::create();
    float width = 0;
    if (engine::LabelBMFont* label =
            engine::LabelBMFont::create(spinText_, "UIElement/Font/Font_LuckWheel.fnt")) {
        label->setScale(0.8f);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        row->addChild(label, 0, kTagSpinLabel);
        width = label->getContentSize().width * 0.8f;
    }
    if (!rules_->isNextSpinFree())
        if (engine::Sprite* crystal = engine::Sprite::create("UIElement/UIpng/Crystals.png")) {
            crystal->setScale(0.8f);
            crystal->setAnchorPoint(engine::Vec2(0, 0.5f));
            crystal->setPosition(width + 6.0f, 0);
            row->addChild(crystal, 0, 23);
            width += 6.0f + crystal->getContentSize().width * 0.8f;
        }
    row->setPosition(size.width / 2.0f - width / 2.0f, 42.0f);
    board_->addChild(row, 10);
    spinLabel_ = row;
}

void Luckywheel::updateCrystals() {
    if (crystalDigits_ != nullptr) crystalDigits_->removeFromParent();
    crystalDigits_ =
        BattleNumbers::digitRow("OrangeNum_%d.png", storage()->getGlobalCurPlayerCrystals(), 0.7f, 0.0f);
    if (crystalDigits_ == nullptr) return;
    const engine::Size size = board_->getContentSize();
    crystalDigits_->setPosition(size.width * 0.2f - 40.0f, size.height - 52.0f);
    board_->addChild(crystalDigits_, 5, kTagCrystals);
}

void Luckywheel::updatePot() {
    if (potDigits_ != nullptr) potDigits_->removeFromParent();
    potDigits_ = BattleNumbers::digitRow("OrangeNum_%d.png", rules_->getPot(), 0.7f, 0.0f);
    if (potDigits_ == nullptr) return;
    const engine::Size size = board_->getContentSize();
    potDigits_->setPosition(size.width * 0.8f - 40.0f, size.height - 52.0f);
    board_->addChild(potDigits_, 5, kTagPot);
}

void Luckywheel::showNotice(int stringId, float seconds) {
    if (notice_ != nullptr) return;
    noticeText_ = GameStringManager::getInstance()->getStringByID(stringId);
    engine::Node* box = engine::Node::create();
    const engine::Size size(420.0f, 70.0f);
    if (engine::Scale9Sprite* plate = MsgContentBoardProvider::getInstance()->getMsgBoard(2, size))
        box->addChild(plate);
    if (engine::LabelTTF* words = engine::LabelTTF::create(noticeText_, "Heiti", 24.0f)) {
        words->setColor(engine::Color3B(70, 45, 20));
        box->addChild(words, 1);
    }
    box->setPosition(board_->getContentSize().width / 2.0f, board_->getContentSize().height / 2.0f);
    board_->addChild(box, 20);
    notice_ = box;
    engine::RefPtr<Luckywheel> self(this);
    box->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                            engine::CallFunc::create([self] {
                                                self->notice_ = nullptr;
                                                self->noticeText_.clear();
                                            }),
                                            engine::RemoveSelf::create()));
}

void Luckywheel::clickStartMenu() {
    if (busy_ || rules_->isClosed()) return;
    unsigned crystals = storage()->getGlobalCurPlayerCrystals();
    if (!rules_->canAfford(crystals)) {
        showNotice(83, 1.0f);
        return;
    }
    const bool paid = !rules_->isNextSpinFree();
    const int r = static_cast<int>(lrand48() % 100) + 1;
    const std::optional<int> prize = rules_->startSpin(crystals, r);
    if (!prize) return;
    if (paid) {
        storage()->setGlobalCurPlayerCrystals(crystals);
        updateCrystals();
        if (scene_ != nullptr) scene_->showCrystalBalance(crystals);
    }
    busy_ = true;
    if (spinItem_ != nullptr) spinItem_->setEnabled(false);
    if (closeItem_ != nullptr) closeItem_->setEnabled(false);
    if (engine::Node* idle = board_->getChildByTag(kTagIdleMarquee)) idle->setVisible(false);
    if (engine::Node* running = board_->getChildByTag(kTagRunMarquee)) {
        running->setVisible(true);
        if (engine::Animate* blink =
                GameEffectManager::getInstance()->getAnimateWithPlistResData("NewMarquee_%d.png", 3, 0.1f))
            running->runAction(engine::RepeatForever::create(blink));
    }
    if (wheel_ != nullptr)
        if (engine::Node* ring = wheel_->getChildByTag(kTagLightRing)) ring->setVisible(false);
    updateSpinLabel();
    startRotation(*prize);
}

void Luckywheel::startRotation(int index) {
    engine::log(engine::LogLevel::Info, "Luckywheel", "getRandomPrize() = %d", index);
    SoundManager::getInstance()->PlaySoundEffect(Effect_LuckyWheelRun, false);
    if (wheel_ == nullptr) {
        rotatoActionCallback();
        return;
    }
    wheel_->stopAllActions();
    wheel_->setRotation(std::fmod(wheel_->getRotation(), 360.0f));
    const float turn = kDegreesPerOption * static_cast<float>(index) + 180.0f + 7200.0f;
    // The pictures turn back as the wheel turns, so that they all stand upright when it stops.
    for (engine::Sprite* picture : pictures_) {
        if (picture == nullptr) continue;
        picture->stopAllActions();
        picture->setRotation(std::fmod(picture->getRotation(), 360.0f));
        picture->runAction(engine::EaseOut::create(engine::RotateTo::create(kSpinSeconds, -turn), 15.0f));
    }
    engine::RefPtr<Luckywheel> self(this);
    wheel_->runAction(
        engine::Sequence::create(engine::EaseOut::create(engine::RotateTo::create(kSpinSeconds, turn), 15.0f),
                                 engine::CallFunc::create([self] { self->rotatoActionCallback(); })));
}

void Luckywheel::rotatoActionCallback() {
    engine::log(engine::LogLevel::Info, "Luckywheel", "%s", "rotatoActionCallback");
    createSelectOptionAnimate();
}

void Luckywheel::createSelectOptionAnimate() {
    // The prize is the pot's now: whatever happens to the animations, it is kept.
    changed_ = rules_->settle(playerLevel());
    const LuckyWheelOptionInfo* option = rules_->selectedOption();
    const bool nothing = option == nullptr || option->optionType == LuckyWheelRules::kTypeNothing;
    SoundManager::getInstance()->PlaySoundEffect(nothing ? Effect_LuckyWheelNothing : Effect_LuckyWheelWin,
                                                 false);
    engine::Sprite* picture =
        pictures_.empty() ? nullptr : pictures_[static_cast<size_t>(rules_->getSelected())];
    engine::RefPtr<Luckywheel> self(this);
    engine::CallFunc* next = engine::CallFunc::create([self] { self->selectChangeOptionCallback(); });
    if (picture == nullptr) {
        runAction(next);
        return;
    }
    const float base = picture->getRotation();
    picture->runAction(engine::Sequence::create(
        engine::EaseExponentialIn::create(engine::ScaleTo::create(0.05f, 2.0f)),
        engine::RotateTo::create(0.05f, base + 15.0f), engine::RotateTo::create(0.05f, base - 15.0f),
        engine::RotateTo::create(0.05f, base - 15.0f), engine::RotateTo::create(0.1f, base + 15.0f),
        engine::RotateTo::create(0.05f, base), engine::ScaleTo::create(0.05f, 1.0f), next));
}

void Luckywheel::selectChangeOptionCallback() {
    engine::log(engine::LogLevel::Info, "Luckywheel", "%s", "selectChangeOptionCallback");
    const LuckyWheelOptionInfo* option = rules_->selectedOption();
    engine::RefPtr<Luckywheel> self(this);
    if (option == nullptr || option->optionType == LuckyWheelRules::kTypeNothing) {
        showNotice(117, 1.0f);
        runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([self] {
                                               self->zombieChangeCallback();
                                           })));
        return;
    }
    const bool multiplier = option->optionType == LuckyWheelRules::kTypeMultiplier;
    if (multiplier && scene_ != nullptr)
        EffectManager::getInstance()->PlayCoinRainEffect(this, 80, 0.1f, 0.8f, 2.0f);
    const long long amount =
        multiplier ? (option->value > 0 ? rules_->getPot() / option->value : 0) : option->value;
    if (wheel_ != nullptr && potDigits_ != nullptr && amount > 0) {
        const engine::Vec2 from = wheel_->getPosition();
        const engine::Vec2 to = potDigits_->getPosition();
        if (auto* flight =
                NormalCoins::create(board_->convertToWorldSpace(from), board_->convertToWorldSpace(to),
                                    static_cast<int>(amount), 5, this, 2000, true, 1.0f, false))
            (void)flight;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(2.5f),
                                       engine::CallFunc::create([self] { self->jumpCoinActionCallback(); })));
}

void Luckywheel::jumpCoinActionCallback() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_GetCoin, false);
    updatePot();
    engine::RefPtr<Luckywheel> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([self] {
                                           self->coinChangeActionCallback();
                                       })));
}

void Luckywheel::coinChangeActionCallback() {
    const LuckyWheelOptionInfo* option = rules_->selectedOption();
    if (changed_.empty() || option == nullptr || option->optionType == LuckyWheelRules::kTypeMultiplier) {
        zombieChangeNoticeCallback();
        return;
    }
    showNotice(116, 1.0f);
    engine::RefPtr<Luckywheel> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([self] {
                                           self->zombieChangeNoticeCallback();
                                       })));
}

void Luckywheel::zombieChangeNoticeCallback() {
    if (changed_.empty()) {
        zombieChangeCallback();
        return;
    }
    SoundManager::getInstance()->PlaySoundEffect(Effect_LuckWheelZombieUpdate, false);
    for (int index : changed_) {
        engine::Sprite* old = pictures_[static_cast<size_t>(index)];
        engine::Sprite* fresh = optionPicture(index);
        pictures_[static_cast<size_t>(index)] = fresh;
        if (old == nullptr) continue;
        if (fresh != nullptr) fresh->setRotation(old->getRotation());
        engine::Animate* change =
            GameEffectManager::getInstance()->getAnimateWithPlistResData("luckchangeOption%d.png", 5, 0.1f);
        if (change != nullptr)
            old->runAction(engine::Sequence::create(change, engine::RemoveSelf::create()));
        else
            old->removeFromParent();
    }
    changed_.clear();
    engine::RefPtr<Luckywheel> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([self] { self->zombieChangeCallback(); })));
}

void Luckywheel::zombieChangeCallback() {
    if (wheel_ != nullptr)
        if (engine::Node* ring = wheel_->getChildByTag(kTagLightRing)) ring->setVisible(true);
    if (engine::Node* running = board_->getChildByTag(kTagRunMarquee)) {
        running->stopAllActions();
        running->setVisible(false);
    }
    if (engine::Node* idle = board_->getChildByTag(kTagIdleMarquee)) idle->setVisible(true);
    if (spinItem_ != nullptr) spinItem_->setEnabled(true);
    if (closeItem_ != nullptr) closeItem_->setEnabled(true);
    busy_ = false;
}

void Luckywheel::closeLuckywheelCallback() {
    if (rules_->isClosed()) return;
    const unsigned pot = rules_->close(playerLevel());
    busy_ = false;
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    EffectManager::getInstance()->PlayLuckywheelMaskLayerCloseEffect(0.5f);
    giveBattleBack();
    if (scene_ != nullptr) {
        if (pot > 0 && !paid_) {
            paid_ = true;
            const engine::Vec2 at =
                pointer_ != nullptr
                    ? board_->convertToWorldSpace(pointer_->getPosition())
                    : engine::Vec2(engine::Director::getInstance()->getWinSize().width / 2.0f,
                                   engine::Director::getInstance()->getWinSize().height / 2.0f);
            GameCoins::create(at, engine::Size(50, 50), pot, CoinsSizeType_Large, 6, scene_,
                              SpecialCoinType_Plain);
            WorldPacket packet(TalkingDataThread::OpRewardVirtualCurrency, 32);
            packet << static_cast<double>(pot) << std::string("105");
            TalkingDataThread::getInstance()->SendPacket(&packet);
        }
    } else {
        payIntoRecord(pot);
    }
    engine::log(engine::LogLevel::Info, "Luckywheel", "closed, pot %u paid", pot);
    leaveOpen();
    removeFromParent();
}

std::vector<std::string> Luckywheel::inspectTexts() const {
    std::vector<std::string> texts{spinText_, std::to_string(rules_->getPot())};
    if (!noticeText_.empty()) texts.push_back(noticeText_);
    return texts;
}
