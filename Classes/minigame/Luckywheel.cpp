#include "minigame/Luckywheel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/GameRandom.h"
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
#include "engine/draw/Animation.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"
#include "guide/GameFreshManGuideManager.h"
#include "guide/GameFreshManGuideStep.h"
#include "platform/common/TalkingDataThread.h"
#include "progress/GameStorageManager.h"
#include "ui/MsgContentBoardProvider.h"
#include "ui/TransparentMsgBox.h"
#include "ui/UiKit.h"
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
constexpr int kTagPressRing = 29;
constexpr int kTagSpinMenu = 17;
constexpr int kOptionZ = 7;
// Twelve positions of 30 degrees fill the circle. Both the picture layout and the final wheel
// angle use this step, so they must change together.
constexpr float kDegreesPerOption = 30.0f;

GameStorageManager* storage() {
    return GameStorageManager::getInstance();
}

// The string with this ID must hold exactly one integer placeholder. snprintf cuts the result to
// 127 characters plus the terminator, so a long translation is shortened rather than written past
// the buffer.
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
    updateFree();
    updateCurretnCry();
    updatePot();
    return true;
}

void Luckywheel::onEnter() {
    MiniGameLayer::onEnter();
    GameFreshManGuideManager::getInstance()->playFreshManGuide(FreshManGuideStep_LuckyWheel, getParent(),
                                                               this);
}

// Closing by the button has already closed the rules by the time removeFromParent leads here, so
// this branch pays only when the layer leaves the stage some other way.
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
    storage()->getAchievements().noteMiniGameWin();
    storage()->setGlobalCurPlayerCoins(storage()->getGloabalCurPlayerCoins() + pot);
    WorldPacket packet(TalkingDataThread::OpRewardVirtualCurrency, 32);
    packet << static_cast<double>(pot) << std::string("105");
    TalkingDataThread::getInstance()->SendPacket(&packet);
}

// Sizes given in pixels are divided by the content scale factor: at a factor of 2 the 774 wide
// board becomes 387 units. Each picture is added only if its frame loads, so missing art leaves a
// gap instead of stopping setup.
void Luckywheel::buildBoard() {
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    const float s = engine::Director::getInstance()->getContentScaleFactor();
    const engine::Size size(774.0f / s, 613.0f / s);
    board_ = engine::Node::create();
    board_->setContentSize(size);
    // With the anchor honoured and set to the middle, the position below means the board's centre.
    // Adding half the height puts the lower edge at a fifteenth of the screen: 40 units up on a
    // screen 600 high.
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
        // Stays hidden until clickStartMenu swaps it with the idle marquee; zombieChangeCallback
        // swaps them back.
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
    // Signed and wide, so that level - 1 below is computed without unsigned wraparound. At level
    // 12 the row shows the digits 12 and 11.
    const long long level = playerLevel();
    engine::Node* bonus = engine::Node::create();
    float x = 0;
    // Lays the parts out from left to right. x grows by the scaled width plus a gap of 2, so a
    // part 40 wide at scale 0.7 moves the next one by 30. A null part takes no room, and the final
    // x is used to centre the row.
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
        // Both states use the same frame, so the smaller scale is the only sign that the button is
        // pressed.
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
    // Without the wheel picture the spin button, pointer and option pictures are not built either,
    // and pictures_ stays empty. startRotation and createSelectOptionAnimate check for this.
    if (wheel_ == nullptr) return;
    wheel_->setPosition(centre);
    board_->addChild(wheel_, 6, kTagWheel);
    // The wheel's picture under the wheel as a button: a tap on the wheel presses it.
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("baseWheel.png");
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName("baseWheel.png");
    if (normal != nullptr && pressed != nullptr) {
        engine::RefPtr<Luckywheel> self(this);
        // The button lies at z 5 under the wheel at z 6, so it takes the taps while the turning
        // sprite above hides it. It does not turn itself.
        spinItem_ =
            engine::MenuItemSprite::create(normal, pressed, [self](engine::Ref*) { self->clickStartMenu(); });
        spinItem_->setName("wheel.spin");
        engine::Menu* menu = engine::Menu::create(spinItem_, nullptr);
        menu->setPosition(centre);
        board_->addChild(menu, 5, 17);
    }
    if (engine::Sprite* ring = engine::Sprite::createWithSpriteFrameName("LuckyWheel_LightRing.png")) {
        // A child of the wheel, hence placed in the wheel's own coordinates and turning with it.
        // The fade repeats every 6 seconds.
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

// Creates the picture for one option from the current rules and attaches it to the wheel. It does
// not touch pictures_; the caller must store the result there, which may be null when neither the
// option's frame nor the fallback loads.
engine::Sprite* Luckywheel::optionPicture(int index) {
    const LuckyWheelOptionInfo& option = rules_->getOptions()[static_cast<size_t>(index)];
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(option.picture);
    if (picture == nullptr) picture = engine::Sprite::createWithSpriteFrameName("clownhead.png");
    if (picture == nullptr) return nullptr;
    const engine::Size wheelSize = wheel_->getContentSize();
    const engine::Vec2 centre(wheelSize.width / 2.0f, wheelSize.height / 2.0f);
    // Half the height of one fixed frame is used for every option, so all pictures sit on the same
    // circle whatever their own size.
    float lift = 40.0f;
    if (engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName("duckhead.png"))
        lift = probe->getContentSize().height / 2.0f;
    // Position 0 at the bottom, each next one 30 degrees further round the centre, counter-clockwise:
    // turning the wheel clockwise by 30 p + 180 degrees brings position p under the pointer.
    const float radius = centre.y - lift;
    // Index 3 gives 90 degrees: sine 1 and cosine 0 put it a full radius to the right of the
    // centre. Its rotation of -90 then points its top at the centre, as for the others.
    const float angle = static_cast<float>(index) * kDegreesPerOption * 3.14159265f / 180.0f;
    picture->setPosition(centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle));
    picture->setRotation(-static_cast<float>(index) * kDegreesPerOption);
    wheel_->addChild(picture, kOptionZ);
    return picture;
}

void Luckywheel::buildOptionPictures() {
    currentOptions_.clear();
    for (size_t i = 0; i < rules_->getOptions().size(); ++i)
        currentOptions_.push_back({optionPicture(static_cast<int>(i)), rules_->getOptions()[i]});
}

std::vector<CurrentOption> Luckywheel::getCurrentOpVec() const {
    return currentOptions_;
}

void Luckywheel::setCurrentOpVec(const std::vector<CurrentOption>& options) {
    if (options.size() != currentOptions_.size()) return;
    std::vector<LuckyWheelOptionInfo> rows;
    for (const CurrentOption& option : options) rows.push_back(option.info);
    rules_->setOptions(rows);
    currentOptions_ = options;
}

void Luckywheel::showSpinLabel(const std::string& text, bool withCrystal) {
    if (spinLabel_ != nullptr) spinLabel_->removeFromParent();
    const engine::Size size = board_->getContentSize();
    spinText_ = text;
    engine::Node* row = engine::Node::create();
    float width = 0;
    if (engine::LabelBMFont* label =
            engine::LabelBMFont::create(spinText_, "UIElement/Font/Font_LuckWheel.fnt")) {
        label->setScale(0.8f);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        row->addChild(label, 0, kTagSpinLabel);
        width = label->getContentSize().width * 0.8f;
    }
    if (withCrystal)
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

void Luckywheel::updateFree() {
    if (rules_->isNextSpinFree())
        showSpinLabel(formatted(38, rules_->freeSpinsLeft()), false);
    else
        updateConsumeCry(static_cast<int>(rules_->nextPrice()));
}

void Luckywheel::updateConsumeCry(int price) {
    showSpinLabel(formatted(39, price), true);
}

void Luckywheel::updateCurretnCry() {
    if (crystalDigits_ != nullptr) crystalDigits_->removeFromParent();
    const unsigned crystals = storage()->getGlobalCurPlayerCrystals();
    if (scene_ != nullptr) scene_->showCrystalBalance(crystals);
    crystalDigits_ = BattleNumbers::digitRow("OrangeNum_%d.png", crystals, 0.7f, 0.0f);
    if (crystalDigits_ == nullptr) return;
    const engine::Size size = board_->getContentSize();
    const float s = engine::Director::getInstance()->getContentScaleFactor();
    crystalDigits_->setPosition(size.width * 0.2f - 40.0f / s, size.height - 52.0f / s);
    board_->addChild(crystalDigits_, 5, kTagCrystals);
}

void Luckywheel::updatePot() {
    if (potDigits_ != nullptr) potDigits_->removeFromParent();
    potDigits_ = BattleNumbers::digitRow("OrangeNum_%d.png", rules_->getPot(), 0.7f, 0.0f);
    if (potDigits_ == nullptr) return;
    const engine::Size size = board_->getContentSize();
    const float s = engine::Director::getInstance()->getContentScaleFactor();
    potDigits_->setPosition(size.width * 0.8f - 40.0f / s, size.height - 52.0f / s);
    board_->addChild(potDigits_, 5, kTagPot);
}

bool Luckywheel::showNotice(int stringId, float seconds, std::function<void()> then) {
    if (notice_ != nullptr) return false;
    engine::LabelTTF* words = engine::LabelTTF::create(
        GameStringManager::getInstance()->getStringByID(stringId), "Heiti", UiKit::points(24));
    if (words == nullptr) return false;
    words->setColor(engine::Color3B(70, 45, 20));
    // A box of its own over the wheel, letting touches through: the wheel stays the modal layer.
    TransparentMsgBox* box = TransparentMsgBox::create(words, false, true, 0);
    if (box == nullptr) return false;
    board_->addChild(box, 20);
    const engine::Size size = box->getContentSize();
    const engine::Size boardSize = board_->getContentSize();
    box->msgBoxAppear(
        false, engine::Vec2((boardSize.width - size.width) / 2.0f, (boardSize.height - size.height) / 2.0f));
    notice_ = box;
    engine::RefPtr<Luckywheel> self(this);
    engine::RefPtr<TransparentMsgBox> keep(box);
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create([self, keep, then] {
                                           keep->msgBoxDisappear();
                                           self->notice_ = nullptr;
                                           self->noticeShown = false;
                                           if (then) then();
                                       })));
    return true;
}

bool Luckywheel::touchOnWheel(engine::Touch* touch) const {
    if (spinItem_ == nullptr || spinItem_->getParent() == nullptr) return false;
    // The item's own size centred on its place: the wheel's face, not the board around it.
    const engine::Node* menu = spinItem_->getParent();
    const engine::Vec2 at = board_->convertTouchToNodeSpace(touch);
    const engine::Vec2 centre = menu->getPosition() + spinItem_->getPosition();
    const engine::Size size = spinItem_->getContentSize();
    return engine::Rect(centre.x - size.width / 2.0f, centre.y - size.height / 2.0f, size.width, size.height)
        .containsPoint(at);
}

void Luckywheel::lightWheel(bool on) {
    if (engine::Node* idle = board_->getChildByTag(kTagIdleMarquee)) idle->setVisible(!on);
    if (engine::Node* running = board_->getChildByTag(kTagRunMarquee)) running->setVisible(on);
    if (!on) {
        if (board_->getChildByTag(kTagPressRing) != nullptr) board_->removeChildByTag(kTagPressRing);
        return;
    }
    if (wheel_ == nullptr || board_->getChildByTag(kTagPressRing) != nullptr) return;
    // Under the wheel: its rim glows round the wheel's edge while the finger is down.
    if (engine::Sprite* ring = engine::Sprite::createWithSpriteFrameName("LuckyWheel_LightRing.png")) {
        ring->setPosition(wheel_->getPosition());
        board_->addChild(ring, 2, kTagPressRing);
    }
}

bool Luckywheel::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (touchesOn_ && !busy_ && !rules_->isClosed() && touchOnWheel(touch)) pressed = true;
    if (pressed) {
        if (!rules_->canAfford(storage()->getGlobalCurPlayerCrystals())) {
            if (!noticeShown) noticeShown = showNotice(83, 1.0f);
            pressed = false;
        } else {
            lightWheel(true);
        }
    }
    return MiniGameLayer::ccTouchBegan(touch, event);
}

void Luckywheel::ccTouchEnded(engine::Touch* touch, engine::Event* event) {
    MiniGameLayer::ccTouchEnded(touch, event);
    // Lifted off the wheel: no spin, so the wheel goes back to waiting.
    if (pressed && !busy_) {
        pressed = false;
        lightWheel(false);
    }
}

void Luckywheel::ccTouchCancelled(engine::Touch* touch, engine::Event* event) {
    MiniGameLayer::ccTouchCancelled(touch, event);
    if (pressed && !busy_) {
        pressed = false;
        lightWheel(false);
    }
}

void Luckywheel::prepareSpin() {
    if (pressed) {
        touchesOn_ = false;
        pressed = false;
        if (board_->getChildByTag(kTagPressRing) != nullptr) board_->removeChildByTag(kTagPressRing);
    }
    // A spin started without a touch on the wheel (the automation, the simulator) looks the same.
    if (engine::Node* idle = board_->getChildByTag(kTagIdleMarquee)) idle->setVisible(false);
    if (engine::Node* running = board_->getChildByTag(kTagRunMarquee)) {
        running->setVisible(true);
        // Frames 2 and 3 take turns; 4 is the still frame the marquee rests on.
        if (engine::Animation* frames =
                engine::Animation::createWithFrameNameFormat("NewMarquee_%d.png", 2, 2, 0.1f))
            running->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
    }
    touchesOn_ = false;
    if (wheel_ != nullptr)
        if (engine::Node* ring = wheel_->getChildByTag(kTagLightRing)) ring->setVisible(false);
    if (spinItem_ != nullptr) spinItem_->setEnabled(false);
}

void Luckywheel::clickStartMenu() {
    if (busy_ || rules_->isClosed()) return;
    unsigned crystals = storage()->getGlobalCurPlayerCrystals();
    if (!rules_->canAfford(crystals)) {
        if (!noticeShown) noticeShown = showNotice(83, 1.0f);
        pressed = false;
        lightWheel(false);
        return;
    }
    const bool paid = !rules_->isNextSpinFree();
    const int r = static_cast<int>(GameRandom::next() % 100) + 1;
    const std::optional<int> prize = rules_->startSpin(crystals, r);
    if (!prize) return;
    busy_ = true;
    prepareSpin();
    if (paid) {
        storage()->setGlobalCurPlayerCrystals(crystals);
        updateCurretnCry();
    }
    updateFree();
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
    for (CurrentOption& option : currentOptions_) {
        engine::Sprite* picture = option.sprite;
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
    const int pending = rules_->getPending();
    const LuckyWheelOptionInfo* option =
        pending >= 0 ? &rules_->getOptions()[static_cast<size_t>(pending)] : nullptr;
    const bool nothing = option == nullptr || option->optionType == LuckyWheelRules::kTypeNothing;
    SoundManager::getInstance()->PlaySoundEffect(nothing ? Effect_LuckyWheelNothing : Effect_LuckyWheelWin,
                                                 false);
    engine::Sprite* picture = pending >= 0 && static_cast<size_t>(pending) < currentOptions_.size()
                                  ? currentOptions_[static_cast<size_t>(pending)].sprite
                                  : nullptr;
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

void Luckywheel::countreward() {
    settledStep_ = rules_->getUpgradeStep();
    changed_ = rules_->settle(playerLevel());
    for (size_t i = 0; i < currentOptions_.size() && i < rules_->getOptions().size(); ++i)
        currentOptions_[i].info = rules_->getOptions()[i];
}

void Luckywheel::selectChangeOptionCallback() {
    engine::log(engine::LogLevel::Info, "Luckywheel", "%s", "selectChangeOptionCallback");
    countreward();
    const LuckyWheelOptionInfo* option = rules_->selectedOption();
    engine::RefPtr<Luckywheel> self(this);
    if (option == nullptr || option->optionType == LuckyWheelRules::kTypeNothing) {
        showNotice(117, 1.0f, [self] { self->getNothingNoticeCallback(); });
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
    if (settledStep_ > LuckyWheelRules::kLastUpgradeStep) {
        zombieChangeCallback();
        return;
    }
    if (option == nullptr || option->optionType == LuckyWheelRules::kTypeMultiplier) {
        zombieChangeNoticeCallback();
        return;
    }
    // The step is spent even when no position had its zombie: the notice says so all the same.
    engine::RefPtr<Luckywheel> self(this);
    if (!showNotice(116, 1.0f, [self] { self->zombieChangeNoticeCallback(); })) zombieChangeNoticeCallback();
}

void Luckywheel::zombieChangeNoticeCallback() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_LuckWheelZombieUpdate, false);
    if (changed_.empty()) {
        zombieChangeCallback();
        return;
    }
    for (int index : changed_) {
        CurrentOption& option = currentOptions_[static_cast<size_t>(index)];
        engine::Sprite* old = option.sprite;
        engine::Sprite* fresh = optionPicture(index);
        option.sprite = fresh;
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
    // The running marquee stops on its still frame, hidden until the next spin.
    if (engine::Node* running = board_->getChildByTag(kTagRunMarquee)) {
        const engine::Vec2 at = running->getPosition();
        board_->removeChild(running, true);
        if (engine::Sprite* still = engine::Sprite::createWithSpriteFrameName("NewMarquee_4.png")) {
            still->setPosition(at);
            still->setVisible(false);
            board_->addChild(still, 2, kTagRunMarquee);
        }
    }
    if (engine::Node* idle = board_->getChildByTag(kTagIdleMarquee)) idle->setVisible(true);
    if (spinItem_ != nullptr) spinItem_->setEnabled(true);
    touchesOn_ = true;
    busy_ = false;
}

void Luckywheel::getNothingNoticeCallback() {
    zombieChangeCallback();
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
            storage()->getAchievements().noteMiniGameWin();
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
    return {spinText_, std::to_string(rules_->getPot())};
}
