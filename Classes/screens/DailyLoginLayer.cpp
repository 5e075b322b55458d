#include "screens/DailyLoginLayer.h"

#include <algorithm>
#include <cmath>

#include "app/LoginGates.h"
#include "app/ServerNotes.h"
#include "app/WindowRegistry.h"
#include "app/WorldPacket.h"
#include "effects/GameEffectManager.h"
#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Sprite.h"
#include "net/ClientNet.h"
#include "net/PHPProtocolMgr.h"
#include "platform/common/TalkingDataThread.h"
#include "progress/GameStorageManager.h"
#include "screens/MainScene.h"
#include "screens/ScreenKit.h"
#include "ui/UiKit.h"
#include "zombie/NormalCoins.h"

namespace {
constexpr const char* kModule = "DailyLoginLayer";
constexpr int kBoxATag = 1;
constexpr int kBoxBTag = 2;
constexpr int kItemTag = 1;
constexpr int kRewardPictureTag = 3;
constexpr int kTitleString = 142;
constexpr int kCoinFlightZOrder = 2400;
}  // namespace

bool DailyLoginLayer::m_bIsShowDailyLoginLayer = false;

DailyLoginLayer* DailyLoginLayer::create(int dayCount, int actType, const engine::Vec2& point) {
    auto* window = engine::createWith<DailyLoginLayer>([&](DailyLoginLayer& layer) {
        layer.dayCount_ = dayCount;
        return layer.init(actType, point);
    });
    if (window != nullptr) WindowRegistry::get().dailyLoginLayer = window;
    return window;
}

DailyLoginLayer::~DailyLoginLayer() {
    WindowRegistry& windows = WindowRegistry::get();
    if (windows.dailyLoginLayer == this) windows.dailyLoginLayer = nullptr;
}

// Gives the coins of a coin day. The card days 2, 3 and 5 would fall into the default and return
// 200000, so callers must ask isCoinDay() first.
int DailyLoginLayer::getReward(int day) {
    switch (day) {
        case 1:
            return 500;
        case 4:
            return 50000;
        case 6:
            return 100000;
        default:
            return 200000;
    }
}

bool DailyLoginLayer::isCoinDay(int day) {
    return day != 2 && day != 3 && day != 5;
}

bool DailyLoginLayer::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    setMaskWanted(true);
    engine::LabelBMFont* title =
        ScreenKit::bmf(ScreenKit::text(kTitleString), "UIElement/Font/Font_LoginTitle.fnt");
    if (!windowsUniversalInitNew(actType, false, true, title, false, point) || dayCount_ < 1) return false;
    for (int day = 1; day <= 7; ++day) {
        const bool taken = dayCount_ > 7 ? day <= 6 : day < dayCount_;
        engine::Node* card = getLoginMenuContentNode(day, taken);
        if (!card) return false;
        auto* item = engine::MenuItemSprite::create(card, nullptr,
                                                    [this](engine::Ref* sender) { clickLoginMenu(sender); });
        if (!item) return false;
        item->setTag(kItemTag);
        item->setEnabled(false);
        item->setName(day == todayCard() ? "login.collect" : "login.day." + std::to_string(day));
        engine::Menu* menu = engine::Menu::create(item);
        if (!menu) return false;
        menu->setContentSize(item->getContentSize());
        // The card's width is in points already; only the design's margins scale with the frame.
        const float w = card->getContentSize().width;
        const int column = day <= 4 ? day - 1 : day - 5;
        const float x = UiKit::points(day <= 4 ? 110 : 195) + (UiKit::points(26) + w) * column + w / 2;
        // The rows stand apart by more than the card's height, so that today's card, which grows
        // by a tenth as it shakes, stays clear of the other row.
        menu->setPosition(engine::Vec2(x, UiKit::points(day <= 4 ? 336 : 152)));
        addChild(menu, 0);
        cardMenus_.emplace_back(menu);
        cardItems_.push_back(item);
        taken_.push_back(taken);
    }
    engine::MenuItem* today = cardItems_[todayCard() - 1];
    today->setEnabled(true);
    today->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(0.75f), engine::ScaleTo::create(0.125f, 1.1f),
        engine::RotateTo::create(0.0625f, 15), engine::RotateTo::create(0.125f, -15),
        engine::RotateTo::create(0.125f, 15), engine::RotateTo::create(0.125f, -15),
        engine::RotateTo::create(0.0625f, 0), engine::ScaleTo::create(0.125f, 1.0f))));
    return true;
}

engine::Node* DailyLoginLayer::getLoginMenuContentNode(int day, bool taken) {
    engine::Sprite* boxA = UiKit::sprite("DailyLogin_BoxA.png", kModule);
    engine::Sprite* boxB = UiKit::sprite("DailyLogin_BoxB.png", kModule);
    if (!boxA || !boxB) return nullptr;
    engine::Node* card = engine::Node::create();
    const engine::Size size = boxA->getContentSize();
    card->setContentSize(size);
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    boxA->setPosition(centre);
    boxB->setPosition(centre);
    boxA->setVisible(taken);
    boxB->setVisible(!taken);
    card->addChild(boxA, 0, kBoxATag);
    card->addChild(boxB, 0, kBoxBTag);

    // From the top down: the day caption, the reward's icon, the reward's label picture. Each
    // is fitted into its own band of the card, so none covers another.
    const int caption = day >= 1 && day <= 6 ? 69 + day : 76;
    engine::LabelBMFont* label =
        ScreenKit::bmf(ScreenKit::text(caption), "UIElement/Font/Font_LoginWords.fnt", 0.6f);
    if (!label) return nullptr;
    const float margin = UiKit::points(8);
    const float captionHeight = label->getContentSize().height * label->getScaleY();
    const float captionBottom = size.height - margin - captionHeight;
    label->setPosition(engine::Vec2(size.width / 2, captionBottom + captionHeight / 2));
    card->addChild(label, 5);

    const bool coins = isCoinDay(day);
    engine::Sprite* picture =
        UiKit::sprite(coins ? "DailyLogin_Reward_" + std::to_string(std::min(day, 7)) + ".png"
                            : std::string("value8Yuan.png"),
                      kModule);
    engine::Sprite* icon = UiKit::sprite(coins ? "ShopGiftPackage_Image_3.png" : "zadan.png", kModule);
    if (!picture || !icon) return nullptr;
    const float width = size.width - 2 * margin;
    const float band = (captionBottom - 2 * margin) / 2;  // below the caption: icon, then picture
    // Fits a node into w x h; a turned node by the box it covers turned, so its corners stay in.
    auto fit = [](engine::Node* node, float w, float h, float most, float degrees = 0) {
        const engine::Size own = node->getContentSize();
        const float turn = std::fabs(degrees) * 3.14159265f / 180.0f;
        const float across = own.width * std::cos(turn) + own.height * std::sin(turn);
        const float up = own.width * std::sin(turn) + own.height * std::cos(turn);
        float scale = most;
        if (across > 0) scale = std::min(scale, w / across);
        if (up > 0) scale = std::min(scale, h / up);
        node->setScale(scale);
        node->setRotation(degrees);
    };
    fit(picture, width, band, 1.0f);
    const engine::Vec2 pictureAt(size.width / 2, margin + band / 2);
    picture->setPosition(pictureAt);
    card->addChild(picture, 3, kRewardPictureTag);
    fit(icon, width, band, coins ? 0.65f : 0.8f, coins ? 0.0f : 15.0f);
    icon->setPosition(engine::Vec2(size.width / 2, margin * 2 + band * 1.5f));
    card->addChild(icon, 2);
    // A received day's stamp takes the place of the reward's label picture: the icon above still
    // says what the day gave, and nothing with words lies on other art.
    StampSpot spot{pictureAt - centre, 1.0f};
    if (engine::Sprite* stamp = UiKit::sprite("DailyLogin_DidReceiveRewardTag.png", kModule)) {
        fit(stamp, width, band, 1.0f);
        spot.scale = stamp->getScale();
        if (taken) {
            picture->setVisible(false);
            stamp->setPosition(pictureAt);
            card->addChild(stamp, 4);
        }
    }
    stampSpots_.push_back(spot);
    return card;
}

void DailyLoginLayer::clickLoginMenu(engine::Ref* sender) {
    // Only today's card is enabled, and only the first tap on it collects.
    if (collected_) return;
    auto* item = dynamic_cast<engine::MenuItemSprite*>(sender);
    if (!item || item != cardItems_[todayCard() - 1]) return;
    collected_ = true;
    SoundManager::getInstance()->PlaySoundEffect(Effect_GetDailyReward, false);
    item->setEnabled(false);
    item->stopAllActions();
    item->setRotation(0);
    item->setScale(1);
    if (engine::Node* card = item->getNormalImage()) {
        if (engine::Node* a = card->getChildByTag(kBoxATag)) a->setVisible(true);
        if (engine::Node* b = card->getChildByTag(kBoxBTag)) b->setVisible(false);
    }
    taken_[todayCard() - 1] = true;
    // The server only notes the collection; its answer changes nothing.
    if (LoginGates::get().netUsable)
        PHPProtocolMgr::getInstance()->RequireDailyRewardGet(ClientNet::userId());
    getLoginReward();
}

void DailyLoginLayer::getLoginReward() {
    ServerNotes::get().dailyLoginRewardTaken = 1;
    GameStorageManager* storage = GameStorageManager::getInstance();
    PlayerDataNode& record = storage->getPlayerData();
    record.loginRewardTaken = 1;
    record.loginDayCount += 1;
    storage->getAchievements().noteRecord();
    storage->getNewDailyMission();
    engine::Sprite* stamp = UiKit::sprite("DailyLogin_DidReceiveRewardTag.png", kModule);
    if (!stamp) {
        closeWindow();
        return;
    }
    const std::size_t today = static_cast<std::size_t>(todayCard() - 1);
    const StampSpot spot = today < stampSpots_.size() ? stampSpots_[today] : StampSpot{};
    stamp->setPosition(cardMenus_[today]->getPosition() + spot.offset);
    if (auto* item = dynamic_cast<engine::MenuItemSprite*>(cardItems_[today]))
        if (engine::Node* card = item->getNormalImage())
            if (engine::Node* picture = card->getChildByTag(kRewardPictureTag)) picture->setVisible(false);
    addChild(stamp, 20);
    engine::RefPtr<DailyLoginLayer> self(this);
    GameEffectManager::getInstance()->excuteActionModelA(stamp, 0.4f, 6, 0, spot.scale, 1,
                                                         [self] { self->closeWindow(); });
}

void DailyLoginLayer::closeWindow() {
    clickCloseWindowWithScaling(nullptr);
}

// Refuses to close until today's reward is collected, and ignores further requests once closing
// has begun. The final callback comes 0.8 seconds after the start: 0.3 of shrinking and 0.5 of
// waiting.
void DailyLoginLayer::clickCloseWindowWithScaling(engine::Ref* sender) {
    if (!collected_ || isClosing() || isCloseRequested()) return;
    if (!beginClose(sender)) return;
    runAction(engine::Sequence::create(engine::EaseBackIn::create(engine::ScaleTo::create(0.3f, 0)),
                                       engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { callBackFunctionCloseWindow(); })));
}

void DailyLoginLayer::callBackFunctionCloseWindow() {
    if (isCloseRequested()) return;
    // Payment comes before the base class finishes the close, because pay() still needs
    // parentLayer and the card positions.
    pay();
    WindowsA::callBackFunctionCloseWindow();
}

void DailyLoginLayer::pay() {
    if (paid_ || !collected_) return;
    // Set before the parent is checked, so a payment refused below is not tried again.
    paid_ = true;
    const int day = todayCard();
    auto* menu = dynamic_cast<MainScene*>(parentLayer);
    if (!menu) {
        engine::log(engine::LogLevel::Warn, kModule,
                    "the window is not on the main menu; the reward of day %d is not paid", day);
        return;
    }
    // A card day ends here, with no coin flight and no currency packet.
    if (!isCoinDay(day)) {
        GameStorageManager::getInstance()->addSpecialSkillInfoToVec(1, 0, 50, 0);
        return;
    }
    const int amount = getReward(day);
    // The start goes through world space into the main menu's space, since the coin icon's
    // position is given there too. If the icon is missing, the coins fly to the menu's origin.
    const engine::Vec2 start = convertToWorldSpace(cardMenus_[day - 1]->getPosition());
    engine::Node* icon = menu->getChildByTag(MainScene::kTagCoinIcon);
    const engine::Vec2 end = icon ? icon->getPosition() : engine::Vec2::ZERO;
    // One piece per 500 coins, held between 1 and 20: 500 gives 1 piece, while 50000 would give
    // 100 and is cut to 20.
    const int pieces = std::clamp(amount / 500, 1, 20);
    NormalCoins::create(menu->convertToNodeSpace(start), end, amount, pieces, menu, kCoinFlightZOrder, false,
                        1.0f, true);
    // The amount is written first, as a double, and the text second; whoever unpacks the packet
    // must read them in that order.
    WorldPacket packet(TalkingDataThread::OpRewardVirtualCurrency);
    packet << static_cast<double>(amount) << std::string("101");
    TalkingDataThread::getInstance()->SendPacket(&packet);
}

// Returns the title, then one line per card. With today at day 4 and nothing collected yet, day 2
// reads "day 2: air strike card (received)" and day 4 reads "day 4: 50000 coins (today)".
std::vector<std::string> DailyLoginLayer::inspectTexts() const {
    std::vector<std::string> texts = {ScreenKit::text(kTitleString)};
    for (std::size_t i = 0; i < taken_.size(); ++i) {
        const int day = static_cast<int>(i) + 1;
        std::string text = "day " + std::to_string(day) + ": ";
        text += isCoinDay(day) ? std::to_string(getReward(day)) + " coins" : std::string("air strike card");
        if (taken_[i])
            text += " (received)";
        else if (day == todayCard() && !collected_)
            text += " (today)";
        texts.push_back(text);
    }
    return texts;
}
