#include "screens/AchievementWindow.h"

#include <algorithm>
#include <vector>

#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemLabel.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Sprite.h"
#include "net/ClientNet.h"
#include "net/PHPProtocolMgr.h"
#include "progress/GameStorageManager.h"
#include "screens/ScreenKit.h"
#include "screens/ScrollingPage.h"
#include "ui/ProgressBarControl.h"
#include "ui/ScrollViewEx.h"
#include "ui/UiKit.h"
#include "zombie/GameCoins.h"
#include "zombie/GameCrystals.h"
#include "zombie/ZombieBattleHost.h"

namespace {

constexpr const char* kModule = "AchievementWindow";
constexpr int kTitleString = 401;
constexpr int kClaimString = 402;
constexpr int kClaimedString = 403;
constexpr int kNotReachedString = 405;
constexpr int kReplyTimerTag = 7311;
// The list's place in the window, below the title ribbon.
constexpr float kListWidth = 660;
constexpr float kListHeight = 318;
constexpr float kListBottom = 34;
constexpr float kPictureBox = 62;
constexpr float kBarWidth = 250;
const engine::Color3B kTaskInk(90, 50, 10);
const engine::Color3B kCountInk(255, 255, 255);
const engine::Color3B kRewardInk(30, 110, 20);
const engine::Color3B kClaimedInk(130, 120, 110);

AchievementWindow* openWindow = nullptr;

AchievementRules& achievements() {
    return GameStorageManager::getInstance()->getAchievements();
}

// A picture scaled to fit a square of `box` points (never grown).
engine::Sprite* fitted(const std::string& name, float box) {
    engine::Sprite* picture = UiKit::sprite(name, kModule);
    if (picture == nullptr) return nullptr;
    const engine::Size size = picture->getContentSize();
    const float longest = std::max(size.width, size.height);
    if (longest > box) picture->setScale(box / longest);
    return picture;
}

// The reward: a coin and its amount, then a crystal and its amount when there are crystals.
engine::Node* rewardNode(const AchievementInfo& a) {
    engine::Node* reward = engine::Node::create();
    float x = 0;
    const std::pair<const char*, int> parts[] = {{"UIElement/UIpng/Coins.png", a.coins},
                                                 {"UIElement/UIpng/Crystals.png", a.crystals}};
    for (const auto& [picture, amount] : parts) {
        if (amount <= 0) continue;
        if (engine::Sprite* icon = fitted(picture, UiKit::points(26))) {
            icon->setPosition(engine::Vec2(x + UiKit::points(13), 0));
            reward->addChild(icon);
        }
        x += UiKit::points(30);
        if (engine::LabelTTF* text =
                ScreenKit::ttfAt(std::to_string(amount), 20, kRewardInk, engine::Vec2(x, 0), 0.0f)) {
            reward->addChild(text);
            x += text->getContentSize().width + UiKit::points(12);
        }
    }
    return reward;
}

}  // namespace

AchievementWindow::AchievementWindow() : request_(this, kReplyTimerTag, kModule) {}

AchievementWindow* AchievementWindow::create(int actType, const engine::Vec2& point,
                                             ZombieBattleHost* battle) {
    return ScreenKit::createWindow<AchievementWindow>(actType, point,
                                                      [battle](AchievementWindow& w) { w.battle_ = battle; });
}

AchievementWindow* AchievementWindow::getOpen() {
    return openWindow;
}

AchievementWindow::~AchievementWindow() {
    if (openWindow == this) openWindow = nullptr;
}

std::string AchievementWindow::taskText(const AchievementInfo& a) {
    return ScreenKit::format(ScreenKit::text(a.text), a.target);
}

bool AchievementWindow::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    if (!windowsUniversalInitNormal(actType, true, true, ScreenKit::text(kTitleString), false, point))
        return false;
    openWindow = this;
    ClientNetHooks& hooks = ClientNet::getInstance()->hooks;
    hooks.achievementPaid = [](int id, unsigned coins, unsigned crystals) {
        return openWindow != nullptr && openWindow->playReward(id, coins, crystals);
    };
    hooks.achievementsChanged = [] {
        if (openWindow == nullptr) return;
        openWindow->request_.finish(openWindow->request_.waitingFor());
        if (openWindow->changed_) openWindow->changed_();
    };
    hooks.achievementNotice = [](const std::string& text) {
        if (openWindow == nullptr) return;
        openWindow->request_.finish(openWindow->request_.waitingFor());
        ScreenKit::notice(openWindow, text);
    };
    scheduleUpdate();
    return true;
}

// The list is rebuilt when what it shows changes: a count moved, something was reached or paid.
void AchievementWindow::update(float dt) {
    dataBuffer.clear();
    const AchievementRules& book = achievements();
    for (const AchievementInfo& a : book.getTable()) {
        dataBuffer << static_cast<int64_t>(book.progress(a));
        dataBuffer << static_cast<uint8_t>(book.isReached(a.id))
                   << static_cast<uint8_t>(book.isClaimed(a.id));
    }
    WindowsA::update(dt);
}

void AchievementWindow::reload() {
    // Rebuilt whole, scrolled where it was.
    engine::Vec2 offset;
    const bool hadList = list_ != nullptr;
    if (list_) {
        offset = list_->getContentOffset();
        list_->removeFromParent();
        list_ = nullptr;
    }
    const std::vector<const AchievementInfo*> order = rowOrder();
    const float width = UiKit::points(kListWidth);
    const float rowHeight = UiKit::points(kRowHeight);
    const float pageHeight = rowHeight * static_cast<float>(order.size());
    std::vector<engine::MenuItem*> items;
    rows_.clear();
    for (size_t i = 0; i < order.size(); ++i) {
        const AchievementInfo& a = *order[i];
        auto* item = engine::MenuItemLabel::create(makeRow(a, width), [this, id = a.id](engine::Ref*) {
            // A finger that dragged the list lifts over a row without claiming it.
            if (list_ && list_->isMyTouchedMoved()) return;
            clickRow(id);
        });
        item->setName("achievement.row." + std::to_string(a.id));
        item->setAnchorPoint(engine::Vec2(0, 0.5f));
        item->setPosition(engine::Vec2(0, pageHeight - rowHeight * (static_cast<float>(i) + 0.5f)));
        items.push_back(item);
        rows_[a.id] = item;
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setContentSize(engine::Size(width, pageHeight));
    list_ = ScrollingPage::create(menu, engine::Size(width, UiKit::points(kListHeight)));
    if (!list_) return;
    list_->setPosition(engine::Vec2((getContentSize().width - width) / 2, UiKit::points(kListBottom)));
    addChild(list_, 3);
    if (hadList) list_->setContentOffset(offset, false);
}

std::vector<const AchievementInfo*> AchievementWindow::rowOrder() {
    const AchievementRules& book = achievements();
    // What can be claimed first, then what is still to do, what was paid last; table order within.
    auto rank = [&book](const AchievementInfo* a) {
        return book.isClaimable(a->id) ? 0 : book.isClaimed(a->id) ? 2 : 1;
    };
    std::vector<const AchievementInfo*> order;
    for (const AchievementInfo& a : book.getTable()) order.push_back(&a);
    std::stable_sort(order.begin(), order.end(), [&rank](const AchievementInfo* x, const AchievementInfo* y) {
        return rank(x) < rank(y);
    });
    return order;
}

engine::Node* AchievementWindow::makeRow(const AchievementInfo& a, float width) {
    const AchievementRules& book = achievements();
    const float height = UiKit::points(kRowHeight);
    const float mid = height / 2;
    engine::Node* row = engine::Node::create();
    row->setContentSize(engine::Size(width, height - UiKit::points(6)));
    if (engine::Sprite* plate = UiKit::sprite("WindowMenuContentBigBox.png", kModule)) {
        const engine::Size size = plate->getContentSize();
        if (size.width > 0 && size.height > 0) {
            plate->setScaleX(width / size.width);
            plate->setScaleY((height - UiKit::points(6)) / size.height);
        }
        plate->setPosition(engine::Vec2(width / 2, mid - UiKit::points(3)));
        plate->setOpacity(book.isClaimable(a.id) ? 255 : 150);
        row->addChild(plate, 0);
    }
    if (engine::Sprite* picture = fitted(a.picture, UiKit::points(kPictureBox))) {
        picture->setPosition(engine::Vec2(UiKit::points(12 + kPictureBox / 2), mid - UiKit::points(3)));
        if (!book.isReached(a.id)) picture->setColor(engine::Color3B(150, 150, 150));
        row->addChild(picture, 1);
    }
    const float textX = UiKit::points(24 + kPictureBox);
    if (engine::LabelTTF* task =
            ScreenKit::ttfAt(taskText(a), 21, kTaskInk, engine::Vec2(textX, mid + UiKit::points(13)), 0))
        row->addChild(task, 1);
    // The progress bar on the volume slider's track, its count written over it.
    engine::Sprite* track = UiKit::sprite("VolumeSliderBackground.png", kModule);
    engine::Sprite* fill = UiKit::sprite("VolumeSliderProgress.png", kModule);
    if (track && fill) {
        if (ProgressBarControl* bar = ProgressBarControl::createWithSprites(track, fill)) {
            bar->setMaxValue(static_cast<float>(a.target));
            bar->setValue(static_cast<float>(book.progress(a)));
            const float barWidth = bar->getContentSize().width;
            if (barWidth > 0) bar->setScale(UiKit::points(kBarWidth) / barWidth);
            const engine::Vec2 at(textX + UiKit::points(kBarWidth / 2), mid - UiKit::points(16));
            bar->setPosition(at);
            row->addChild(bar, 1);
            const std::string count = std::to_string(book.progress(a)) + "/" + std::to_string(a.target);
            if (engine::LabelTTF* done = ScreenKit::ttfAt(count, 16, kCountInk, at, 0.5f))
                row->addChild(done, 2);
        }
    }
    engine::Node* reward = rewardNode(a);
    reward->setPosition(engine::Vec2(textX + UiKit::points(kBarWidth + 22), mid - UiKit::points(16)));
    row->addChild(reward, 1);
    // The right end: the claim plate, or what stands in its place.
    const engine::Vec2 end(width - UiKit::points(80), mid - UiKit::points(3));
    if (book.isClaimable(a.id)) {
        if (engine::Sprite* plate = UiKit::sprite("WindowButtonBox.png", kModule)) {
            plate->setScale(0.62f);
            plate->setPosition(end);
            row->addChild(plate, 1);
            if (engine::LabelTTF* word = ScreenKit::ttfAt(ScreenKit::text(kClaimString), 22,
                                                          engine::Color3B(255, 255, 255), end, 0.5f)) {
                UiKit::fitOnPlate(word, plate->getContentSize().width * plate->getScale(), 16);
                row->addChild(word, 2);
            }
        }
    } else if (book.isClaimed(a.id)) {
        if (engine::LabelTTF* word =
                ScreenKit::ttfAt(ScreenKit::text(kClaimedString), 20, kClaimedInk, end, 0.5f))
            row->addChild(word, 1);
    }
    return row;
}

void AchievementWindow::clickRow(int id) {
    if (isClosing() || isCloseRequested()) return;
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    if (!achievements().isClaimable(id)) {
        if (!achievements().isClaimed(id)) ScreenKit::notice(this, ScreenKit::text(kNotReachedString));
        return;
    }
    if (!request_.start(id)) return;
    engine::log(engine::LogLevel::Info, kModule, "claiming achievement %d", id);
    PHPProtocolMgr::getInstance()->RequireAchievementClaim(ClientNet::userId(), id);
}

bool AchievementWindow::playReward(int id, unsigned coins, unsigned crystals) {
    if (battle_ == nullptr || battle_->getBattleNode() == nullptr) return false;
    // From the row's place on the screen (the list's middle when the row is scrolled away).
    engine::Vec2 from =
        convertToWorldSpace(engine::Vec2(getContentSize().width / 2, getContentSize().height / 2));
    if (auto row = rows_.find(id); row != rows_.end() && list_ != nullptr) {
        const engine::Vec2 centre = row->second->convertToWorldSpace(
            engine::Vec2(row->second->getContentSize().width / 2, row->second->getContentSize().height / 2));
        const engine::Rect view(list_->convertToWorldSpace(engine::Vec2::ZERO), list_->getViewSize());
        if (view.containsPoint(centre)) from = centre;
    }
    const engine::Size size(UiKit::points(80), UiKit::points(60));
    auto pieces = [](unsigned amount, unsigned share) { return std::clamp(amount / share, 3u, 12u); };
    // A drop that cannot start (no layer to fly on) pays its amount into the record at once.
    GameStorageManager* storage = GameStorageManager::getInstance();
    if (coins > 0 && !GameCoins::create(from, size, coins, CoinsSizeType_Large, pieces(coins, 150), battle_,
                                        SpecialCoinType_Plain))
        storage->setGlobalCurPlayerCoins(storage->getGloabalCurPlayerCoins() + coins);
    if (crystals > 0 && !GameCrystals::create(from, size, crystals, CoinsSizeType_Large, pieces(crystals, 1),
                                              battle_, SpecialCoinType_Plain))
        storage->setGlobalCurPlayerCrystals(storage->getGlobalCurPlayerCrystals() + crystals);
    return true;
}
