#include "screens/GivingFeedback.h"

#include "app/LoginGates.h"
#include "app/ServerNotes.h"
#include "app/WindowRegistry.h"
#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Sprite.h"
#include "net/ClientNet.h"
#include "net/PHPProtocolMgr.h"
#include "screens/InteractionMission.h"
#include "screens/ScreenKit.h"
#include "screens/WindowRewardFlight.h"
#include "ui/MenuItemBoxWithIconAndLabel.h"
#include "ui/MenuItemLittleBoxWithLabel.h"
#include "ui/UiKit.h"

namespace {
constexpr const char* kModule = "GivingFeedback";
constexpr int kTitleString = 9;
constexpr int kInviteString = 160;
constexpr int kPaysString = 161;
constexpr int kShareMissionString = 7;
constexpr int kCollectAllString = 23;
constexpr int kWaitingString = 163;
constexpr int kNothingWaitingString = 162;
constexpr int kReplyTimerTag = 7303;
const engine::Color3B kInk(70, 45, 20);
}  // namespace

// The guard is bound to this window and tracks the collect request: clickCollectAll starts it and
// updateReward finishes it.
GivingFeedback::GivingFeedback() : request_(this, kReplyTimerTag, kModule) {}

GivingFeedback* GivingFeedback::create(int actType, const engine::Vec2& point) {
    return ScreenKit::createWindow<GivingFeedback>(actType, point);
}

GivingFeedback::~GivingFeedback() {
    WindowRegistry& windows = WindowRegistry::get();
    if (windows.feedbackWindow == this) windows.feedbackWindow = nullptr;
}

bool GivingFeedback::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    if (!windowsUniversalInitNormal(actType, true, true, ScreenKit::text(kTitleString), false, point))
        return false;
    const engine::Size size = getContentSize();
    engine::LabelTTF* invite = ScreenKit::ttf(ScreenKit::text(kInviteString), 28, kInk, 660);
    engine::LabelTTF* pays = ScreenKit::ttf(
        ScreenKit::format(ScreenKit::text(kPaysString), kInvitationCoins, kInvitationCrystals), 22, kInk);
    if (!invite || !pays) return false;
    invite->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    invite->setAnchorPoint(engine::Vec2(0.5f, 1));
    invite->setPosition(engine::Vec2(size.width / 2, size.height - UiKit::points(78)));
    addChild(invite, 3);
    pays->setPosition(engine::Vec2(
        size.width / 2, invite->getPositionY() - invite->getContentSize().height - UiKit::points(16)));
    addChild(pays, 3);
    if (!addPendingPanel() || !addButtons()) return false;
    WindowRegistry::get().feedbackWindow = this;
    installReplyHook();
    scheduleUpdate();
    return true;
}

bool GivingFeedback::addPendingPanel() {
    // The panel and the collect button share this column, at 66% of the width; the share box
    // stands at 27%.
    const float x = getContentSize().width * 0.66f;
    engine::LabelTTF* caption = ScreenKit::ttf(ScreenKit::text(kWaitingString), 24, kInk);
    engine::Sprite* coin = UiKit::sprite("UIElement/UIpng/Coins.png", kModule);
    engine::Sprite* crystal = UiKit::sprite("UIElement/UIpng/Crystals.png", kModule);
    coinsLabel_ = ScreenKit::ttf("0", 26, engine::Color3B(45, 45, 45));
    crystalsLabel_ = ScreenKit::ttf("0", 26, engine::Color3B(45, 45, 45));
    // Checked together before the first is added, as reload and updateReward use both labels
    // without a null check.
    if (!caption || !coin || !crystal || !coinsLabel_ || !crystalsLabel_) return false;
    caption->setPosition(engine::Vec2(x, UiKit::points(172)));
    addChild(caption, 3);
    const float row = UiKit::points(130);
    const float iconSize = UiKit::points(34);
    struct Item {
        engine::Sprite* icon;
        engine::LabelTTF* amount;
        float left;
    };
    // `left` is where an icon begins; its amount follows 34 + 8 = 42 points further on. The coins
    // thus run from x - 140 with their number at x - 98, the crystals from x + 30 with theirs at x
    // + 72.
    for (const Item& item : {Item{coin, coinsLabel_, x - UiKit::points(140)},
                             Item{crystal, crystalsLabel_, x + UiKit::points(30)}}) {
        // Scaled by the longer side, so icons of different shapes fit the same square: one of 68
        // by 50 gets 34 / 68 = 0.5.
        item.icon->setScale(iconSize /
                            std::max(item.icon->getContentSize().width, item.icon->getContentSize().height));
        item.icon->setPosition(engine::Vec2(item.left + iconSize / 2, row));
        addChild(item.icon, 3);
        item.amount->setAnchorPoint(engine::Vec2(0, 0.5f));
        item.amount->setPosition(engine::Vec2(item.left + iconSize + UiKit::points(8), row));
        addChild(item.amount, 3);
    }
    return true;
}

bool GivingFeedback::addButtons() {
    engine::Sprite* plate = UiKit::sprite("WindowMenuContentBigBox.png", kModule);
    engine::Sprite* icon = UiKit::sprite("IconInteractionMission.png", kModule);
    engine::Sprite* small = UiKit::sprite("WindowMenuContentSmallBox.png", kModule);
    // Just the sprites are required here; the labels are passed on as they come.
    if (!plate || !icon || !small) return false;
    auto* share = MenuItemBoxWithIconAndLabel::create(
        plate, icon,
        ScreenKit::bmf(ScreenKit::text(kShareMissionString), "UIElement/Font/Font_Board_Content.fnt", 0.8f),
        [this](engine::Ref*) { clickShareMission(); });
    auto* collect = MenuItemLittleBoxWithLabel::create(
        small,
        ScreenKit::bmf(ScreenKit::text(kCollectAllString), "UIElement/Font/Font_Board_Content.fnt", 0.7f),
        [this](engine::Ref*) { clickCollectAll(); });
    if (!share || !collect) return false;
    share->setName("feedback.share");
    share->setScale(0.6f);
    ScreenKit::lowerIcon(share);
    collect->setName("feedback.collect");
    const engine::Size size = getContentSize();
    share->setPosition(engine::Vec2(size.width * 0.27f, UiKit::points(112)));
    collect->setPosition(engine::Vec2(size.width * 0.66f, UiKit::points(72)));
    // The null ends the variable argument list and must stay last when an item is added.
    engine::Menu* menu = engine::Menu::create(share, collect, nullptr);
    // With the menu at the origin, the items' positions are those of the window.
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 3);
    return true;
}

void GivingFeedback::update(float dt) {
    const ServerNotes& notes = ServerNotes::get();
    dataBuffer.clear();
    dataBuffer << static_cast<int32_t>(notes.rewardGiveDone) << static_cast<int32_t>(notes.rewardGiveTotal);
    WindowsA::update(dt);
}

void GivingFeedback::reload() {
    const ServerNotes& notes = ServerNotes::get();
    coinsLabel_->setString(std::to_string(notes.rewardGiveDone));
    crystalsLabel_->setString(std::to_string(notes.rewardGiveTotal));
}

void GivingFeedback::checkPendingRewards() {
    if (!LoginGates::get().netUsable) return;
    PHPProtocolMgr::getInstance()->RequireCheckRewardGiveGet(ClientNet::userId());
}

void GivingFeedback::installReplyHook() {
    ClientNet::getInstance()->hooks.giverRewardCollected = [](unsigned money, unsigned diamonds) {
        if (auto* window = dynamic_cast<GivingFeedback*>(WindowRegistry::get().feedbackWindow)) {
            window->updateReward(money, diamonds);
            return;
        }
        // The window went before the server answered: what the server has marked collected is the
        // player's all the same.
        ServerNotes& notes = ServerNotes::get();
        notes.rewardGiveDone = 0;
        notes.rewardGiveTotal = 0;
        WindowRewardFlight::start(nullptr, {money, diamonds}, kCoinShare, kCrystalShare, true);
    };
}

void GivingFeedback::clickShareMission() {
    // A click during the closing is ignored, so no new window opens over one that is going away.
    if (isClosing() || isCloseRequested()) return;
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    auto* layer = dynamic_cast<GameLayerBase*>(getParent());
    InteractionMission* window = InteractionMission::create(ActType_Scaling, engine::Vec2::ZERO);
    if (!layer || !window) return;
    window->playAppearAction(ActType_Scaling, layer, getZOrder() + 10, engine::Vec2::ZERO);
    // Sent after the mission has been shown, so an early return above sends nothing.
    checkPendingRewards();
}

void GivingFeedback::clickCollectAll() {
    if (isClosing() || isCloseRequested()) return;
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    // The guard has to agree before the request goes out; when it refuses, the click ends here and
    // no second collect request is sent.
    if (!request_.start()) return;
    engine::log(engine::LogLevel::Info, kModule, "collecting the referral rewards");
    PHPProtocolMgr::getInstance()->RequireRewardKeyGiverGet(ClientNet::userId());
}

void GivingFeedback::updateReward(unsigned money, unsigned diamonds) {
    // A late answer (after the wait ran out) still pays: the server has marked the rewards collected.
    request_.finish();
    ServerNotes& notes = ServerNotes::get();
    notes.rewardGiveDone = 0;
    notes.rewardGiveTotal = 0;
    coinsLabel_->setString("0");
    crystalsLabel_->setString("0");
    engine::log(engine::LogLevel::Info, kModule, "referral rewards collected: %u coins, %u crystals", money,
                diamonds);
    if (money == 0 && diamonds == 0) {
        ScreenKit::notice(this, ScreenKit::text(kNothingWaitingString));
        return;
    }
    WindowRewardFlight::start(this, {money, diamonds}, kCoinShare, kCrystalShare, true);
}
