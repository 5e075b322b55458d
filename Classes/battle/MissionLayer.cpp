#include "battle/MissionLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/WorldPacket.h"
#include "data/GameStringManager.h"
#include "effects/SoundManager.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"
#include "platform/common/TalkingDataThread.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "ui/MsgContentBoardProvider.h"
#include "ui/UiKit.h"
#include "zombie/ZombieArt.h"
#include "zombie/ZombieBattleHost.h"

using namespace engine;

namespace {

constexpr int kTitleStringId = 188;
constexpr int kRewardCaptionId = 132;
constexpr int kCoinsCaptionId = 133;
constexpr float kPanelWidth = 265.0f;
// Used both for the panel's height and for the step between rows, so the two stay in agreement.
constexpr float kTargetRowHeight = 46.0f;
constexpr const char* kTitleFont = "UIElement/Font/Font_EdgeMission1.fnt";
constexpr const char* kCountdownFont = "UIElement/Font/mission.fnt";
constexpr const char* kKillFont = "UIElement/Font/Font_EdgeMission1.fnt";
constexpr const char* kRewardFont = "UIElement/Font/Font_EdgeMission2.fnt";

// Layout values are divided by this factor, so a factor of 0 or less is replaced with 1.
float s() {
    const float factor = Director::getInstance()->getContentScaleFactor();
    return factor > 0 ? factor : 1.0f;
}

GameStorageManager* storage() {
    return GameStorageManager::getInstance();
}

const char* text(int id) {
    const char* t = GameStringManager::getInstance()->getStringByID(id);
    // The callers build a std::string from the result, which must not be done with a null pointer.
    return t != nullptr ? t : "";
}

// The string table's text with its number placeholder filled in. Only "%d" is replaced, so a
// text with other conversions cannot make the formatter read arguments that are not there.
std::string withNumber(const std::string& format, int number) {
    std::string out;
    bool done = false;
    for (size_t i = 0; i < format.size(); ++i) {
        // The bound on i + 1 lets a percent sign at the very end be copied as it is. After the
        // first match a further "%d" stays in the text.
        if (!done && format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd') {
            out += std::to_string(number);
            ++i;
            done = true;
        } else {
            out += format[i];
        }
    }
    return out;
}

// A bitmap-font label of about `pointSize` points high; null (logged by the engine) without its font.
LabelBMFont* label(const std::string& content, const char* font, float pointSize) {
    LabelBMFont* l = LabelBMFont::create(content, font);
    if (l == nullptr) return nullptr;
    const float height = l->getContentSize().height;
    // The scale is the wanted height over the real one: 30 points at a factor of 2 and a label 20
    // high give 30 / 2 / 20 = 0.75. A label without height, as an empty text may give, keeps its
    // scale and avoids the division.
    if (height > 0 && pointSize > 0) l->setScale(pointSize / s() / height);
    return l;
}

void sendRewardAnalytics(unsigned reward, unsigned missionId) {
    WorldPacket money(TalkingDataThread::OpRewardVirtualCurrency, 32);
    money << static_cast<double>(reward) << "103";
    TalkingDataThread::getInstance()->SendPacket(&money);
    WorldPacket done(TalkingDataThread::OpMissionCompleted, 16);
    // The reported id is shifted by 2000, so mission 7 is sent as "2007".
    done << std::to_string(missionId + 2000);
    TalkingDataThread::getInstance()->SendPacket(&done);
}

}  // namespace

// A type without a case, such as 15, gives an empty string and not null; buildPanel tests the
// first character and leaves the picture out.
const char* MissionLayer::headPicture(int type) {
    switch (type) {
        case 1:
            return "childhead.png";
        case 2:
            return "normalhead.png";
        case 3:
            return "lufeihead.png";
        case 4:
            return "meimeihead.png";
        case 5:
            return "duckhead.png";
        case 6:
            return "skateboardhead.png";
        case 7:
            return "anut.png";
        case 8:
            return "cookerhead.png";
        case 9:
            return "bigguyhead.png";
        case 10:
            return "vendorhead.png";
        case 11:
            return "carhead.png";
        case 12:
            return "clownhead.png";
        case 13:
            return "gianthead.png";
        case 14:
            return "birdhead.png";
        case 16:
            return "radiohead.png";
        case 17:
            return "applehead.png";
        case 18:
            return "sunflowerhead.png";
        case 19:
            return "theifhead.png";
        default:
            return "";
    }
}

// Fractions are cut off, so 65.9 gives "01:05" and the last part of a second already reads
// "00:00". Negative time counts as 0. Minutes are not wrapped into hours: 6000 s gives "100:00".
std::string MissionLayer::countdownText(float secondsLeft) {
    const int whole = secondsLeft > 0 ? static_cast<int>(secondsLeft) : 0;
    const int minutes = whole / 60;
    const int seconds = whole % 60;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer,
                  minutes < 10 ? (seconds < 10 ? "0%d:0%d" : "0%d:%d") : (seconds < 10 ? "%d:0%d" : "%d:%d"),
                  minutes, seconds);
    return buffer;
}

// Does nothing without a battle, a battle node or a button, so the callers need no checks of their
// own.
void MissionLayer::showChallengeButton(ZombieBattleHost* battle, bool visible) {
    Node* field = battle != nullptr ? battle->getBattleNode() : nullptr;
    if (Node* button = field != nullptr ? field->getChildByTag(kChallengeButtonTag) : nullptr)
        button->setVisible(visible);
}

MissionLayer* MissionLayer::startChallengeMission(ZombieBattleHost* battle) {
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    if (battle == nullptr || battle->getBattleNode() == nullptr) return nullptr;
    Node* field = battle->getBattleNode();
    // Tested before getOneMission, so that a second tap does not take up another mission while a
    // panel is open.
    if (field->getChildByTag(kMissionLayerTag) != nullptr) return nullptr;  // a panel is open
    if (!storage()->isSenceHasMisssion()) return nullptr;
    // The mission has to be in play before create, because init refuses to build a panel without
    // one.
    storage()->getOneMission(false);
    MissionLayer* panel = create(battle);
    if (panel == nullptr) return nullptr;
    const Size size = field->getContentSize().height > 0 ? field->getContentSize() : UiKit::designSize();
    // The panel is placed by its lower left corner, so half its height is taken off the middle. At
    // a factor of 1, a field 640 high and a panel 278 high give y = 320 - 139 = 181.
    panel->setPosition(Vec2(10.0f / s(), size.height / 2 - panel->getContentSize().height / 2));
    field->addChild(panel, kMissionLayerZOrder, kMissionLayerTag);
    showChallengeButton(battle, false);
    return panel;
}

MissionLayer* MissionLayer::create(ZombieBattleHost* battle) {
    return engine::createWith<MissionLayer>([&](MissionLayer& layer) { return layer.init(battle); });
}

bool MissionLayer::init(ZombieBattleHost* battle) {
    if (battle == nullptr || storage()->getCurMissionState() == nullptr ||
        !storage()->isPlayingOneMission()) {
        log(LogLevel::Warn, "MissionLayer",
            "no mission in play: take one up (getOneMission) before opening the panel");
        return false;
    }
    if (!GameLayerBase::init()) return false;
    battle_ = battle;
    // The template is copied, so the panel's targets stay as they were built. The mission state is
    // fetched from the storage again at each use.
    mission_ = storage()->getCurMissionTemplate();
    ignoreAnchorPointForPosition(true);
    setThrough(true);  // the panel shows; touches on it still reach the battle
    buildPanel();
    scheduleUpdate();
    return true;
}

void MissionLayer::buildPanel() {
    const float k = s();
    int targets = 0;
    for (int i = 0; i < 3; ++i) targets += mission_.targetCount[i] > 0 ? 1 : 0;
    const float width = kPanelWidth / k;
    const float height = (96.0f + kTargetRowHeight * static_cast<float>(targets) + 44.0f) / k;
    setContentSize(Size(width, height));

    if (Scale9Sprite* board =
            MsgContentBoardProvider::getInstance()->getMsgBoard(MsgBoxBoard_B, Size(width, height))) {
        board->setAnchorPoint(Vec2(0, 0));
        board->setPosition(Vec2(0, 0));
        addChild(board, 0);
    }
    if (LabelBMFont* title = label(withNumber(text(kTitleStringId), mission_.ring), kTitleFont, 26)) {
        title->setPosition(Vec2(width / 2, height - 24.0f / k));
        addChild(title, 1);
    }
    countdown_ = label(countdownText(storage()->getMissionLeftTime()), kCountdownFont, 30);
    if (countdown_ != nullptr) {
        countdown_->setPosition(Vec2(width / 2, height - 60.0f / k));
        addChild(countdown_, 1);
    }

    const MissionState* slot = storage()->getCurMissionState();
    float y = height - (96.0f + kTargetRowHeight / 2) / k;
    for (int i = 0; i < 3; ++i) {
        if (mission_.targetCount[i] <= 0) continue;
        const char* head = headPicture(mission_.targetType[i]);
        if (*head != '\0') {
            Sprite* picture = ZombieArt::frameSprite(head);
            picture->setScale(0.8f);
            picture->setPosition(Vec2(60.0f / k, y));
            addChild(picture, 1);
        }
        killLabels_[i] = label(std::to_string(slot->killCount[i]), kKillFont, 28);
        if (killLabels_[i] != nullptr) {
            killLabels_[i]->setAnchorPoint(Vec2(1.0f, 0.5f));
            killLabels_[i]->setPosition(Vec2(140.0f / k, y));
            addChild(killLabels_[i], 1);
        }
        if (LabelBMFont* count =
                label(std::string("/").append(std::to_string(mission_.targetCount[i])), kKillFont, 28)) {
            count->setAnchorPoint(Vec2(0.0f, 0.5f));
            count->setPosition(Vec2(142.0f / k, y));
            addChild(count, 1);
        }
        y -= kTargetRowHeight / k;
    }

    const float rewardY = 26.0f / k;
    float x = 20.0f / k;
    auto place = [&](LabelBMFont* l) {
        if (l == nullptr) return;
        l->setAnchorPoint(Vec2(0.0f, 0.5f));
        l->setPosition(Vec2(x, rewardY));
        addChild(l, 1);
        x += l->getContentSize().width * l->getScaleX() + 8.0f / k;
    };
    place(label(text(kRewardCaptionId), kKillFont, 20));
    place(label(std::to_string(slot->reward), kRewardFont, 24));
    place(label(text(kCoinsCaptionId), kKillFont, 20));
}

// The storage is stepped before the time is read, so the panel shows this step's value. Time is
// judged before success: if the time reaches 0 in the same step in which isDone is set, the
// mission fails.
void MissionLayer::update(float dt) {
    GameLayerBase::update(dt);
    if (finished_) return;
    storage()->update(dt);
    const float left = storage()->getMissionLeftTime();
    if (countdown_ != nullptr) countdown_->setString(countdownText(left));
    // hurryUp_ makes the change of colour happen once, while the text is set in each step.
    if (!hurryUp_ && left <= kHurryUpSeconds) {
        hurryUp_ = true;
        if (countdown_ != nullptr) countdown_->setColor(Color3B(255, 60, 40));
    }
    if (storage()->isMissionTimeOut() || left <= 0) {
        missionFailed();
        return;
    }
    refreshKills();
    const MissionState* slot = storage()->getCurMissionState();
    if (slot != nullptr && slot->isDone) missionSuccess();
}

void MissionLayer::refreshKills() {
    MissionState* slot = storage()->getCurMissionState();
    if (slot == nullptr) return;
    for (int i = 0; i < 3; ++i) {
        if (slot->killFlag[i] == 0) continue;
        // The flag is cleared before the label is looked at, so a target whose label could not be
        // made does not keep its flag set.
        slot->killFlag[i] = 0;
        LabelBMFont* l = killLabels_[i];
        if (l == nullptr) continue;
        l->setString(std::to_string(slot->killCount[i]));
        const float base = l->getScaleX();
        l->stopAllActions();
        l->runAction(
            Spawn::create(Sequence::create(ScaleTo::create(0.1f, base * 2.0f), ScaleTo::create(0.1f, base)),
                          Blink::create(0.2f, 2)));
    }
}

// finished_ is set first, which keeps update and a second call from ending the mission twice. The
// button comes back without asking for further missions, unlike after a success.
void MissionLayer::missionFailed() {
    if (finished_) return;
    finished_ = true;
    storage()->setCurMissionFailed(true);
    showChallengeButton(battle_, true);
    // The parent may hold the last reference, so this one keeps the layer alive until the method
    // returns.
    RefPtr<MissionLayer> self(this);
    removeFromParent();
}

void MissionLayer::missionSuccess() {
    if (finished_) return;
    finished_ = true;
    const MissionState* slot = storage()->getCurMissionState();
    // Read from the mission state and handed over by value, as the animation uses the number long
    // after the panel has gone.
    const unsigned reward = slot != nullptr ? slot->reward : 0;
    playMissionCompleteAnimation(battle_, reward, static_cast<unsigned>(mission_.id));
    showChallengeButton(battle_, storage()->isSenceHasMisssion());
    RefPtr<MissionLayer> self(this);
    removeFromParent();
}

// Pays the reward and plays about four seconds of animation: the banner takes 1 s, the coin 0.5 s,
// the digits 2 s and the last fade 0.6 s. Each part starts the next from a callback. The lambdas
// use the battle node and copied values, not the panel.
void MissionLayer::playMissionCompleteAnimation(ZombieBattleHost* battle, unsigned reward,
                                                unsigned missionId) {
    // The payment is part of this method, so a call that returns here pays nothing.
    if (battle == nullptr || battle->getBattleNode() == nullptr) return;
    Node* field = battle->getBattleNode();
    const float k = s();
    const Size design = field->getContentSize().height > 0 ? field->getContentSize() : UiKit::designSize();
    const Vec2 centre(design.width / 2, design.height / 2);

    SoundManager::getInstance()->PlaySoundEffect(Effect_LevelUp, false);
    Sprite* mask = ZombieArt::frameSprite("MaskLayer.png");
    const Size maskSize = mask->getContentSize();
    if (maskSize.width > 0 && maskSize.height > 0) {
        mask->setScaleX(design.width / maskSize.width);
        mask->setScaleY(design.height / maskSize.height);
    }
    mask->setPosition(centre);
    mask->setOpacity(0);
    field->addChild(mask, 2005, kCompleteMaskTag);
    mask->runAction(FadeIn::create(1.0f));

    // The reward is paid at once; the animation shows it.
    GameStorageManager* store = storage();
    const unsigned coins = store->getGloabalCurPlayerCoins();
    // The test subtracts because the sum itself could wrap. With 4294967290 coins there is room
    // for 5, so a reward of 10 sets the balance to 4294967295 instead of a small number.
    store->setGlobalCurPlayerCoins(reward > 0xFFFFFFFFu - coins ? 0xFFFFFFFFu : coins + reward);
    GameDataCollectMangager* stats = GameDataCollectMangager::getInstance();
    stats->setGainGold(stats->getGainGold() + static_cast<int>(reward));
    battle->showCoinBalance(store->getGloabalCurPlayerCoins());
    sendRewardAnalytics(reward, missionId);

    Sprite* banner = ZombieArt::frameSprite("MissonComplete.png");
    // Half the banner's width past the right edge puts it just out of sight before it slides in.
    banner->setPosition(Vec2(design.width + banner->getContentSize().width / 2, centre.y));
    field->addChild(banner, 2005, kCompleteBannerTag);

    auto showReward = [field, centre, design, reward, k] {
        Node* icon = Node::create();
        // Lets the fade that later runs on this node reach the coin and its shade, which have no
        // fade of their own. The digits need the same setting.
        icon->setCascadeOpacityEnabled(true);
        Sprite* shade = ZombieArt::frameSprite("UpdateCoin.png");
        shade->setColor(Color3B(0, 0, 0));
        shade->setPosition(Vec2(6.0f / k, 0));
        icon->addChild(shade, 0);
        Sprite* coin = ZombieArt::frameSprite("UpdateCoin.png");
        icon->addChild(coin, 1);
        const float iconHalf = coin->getContentSize().width / 2;
        const float below = 90.0f / k;
        icon->setPosition(Vec2(-100.0f / k, centre.y - below));
        field->addChild(icon, 2006, kCompleteCoinTag);
        const Vec2 iconAt(centre.x - 80.0f / k, centre.y - below);

        Node* digits = Node::create();
        digits->setCascadeOpacityEnabled(true);
        const std::string number = std::to_string(reward);
        float x = 0;
        for (char c : number) {
            Sprite* digit = ZombieArt::frameSprite("BlueNum_" + std::string(1, c) + ".png");
            digit->setAnchorPoint(Vec2(0, 0.5f));
            digit->setPosition(Vec2(x, 0));
            digits->addChild(digit);
            // The step is 0.7 of a digit's width, so neighbours overlap: digits 40 wide start at
            // 0, 28 and 56.
            x += digit->getContentSize().width * 0.7f;
        }
        digits->setPosition(Vec2(design.width, iconAt.y + 10.0f / k));
        field->addChild(digits, 2005, kCompleteDigitsTag);

        auto fadeAll = [field] {
            // The nodes are looked up by tag when the fade begins, so one that has been removed by
            // then is passed over. Each removes itself after its own fade, the coin and digits
            // after 0.3 s, the mask and banner after 0.6 s.
            for (int tag : {kCompleteCoinTag, kCompleteDigitsTag})
                if (Node* n = field->getChildByTag(tag))
                    n->runAction(Sequence::create(FadeOut::create(0.3f), RemoveSelf::create()));
            for (int tag : {kCompleteMaskTag, kCompleteBannerTag})
                if (Node* n = field->getChildByTag(tag))
                    n->runAction(Sequence::create(FadeOut::create(0.6f), RemoveSelf::create()));
        };
        // The digits start once the coin has landed and stop 15 points to the right of its edge,
        // which is why its half width is passed along.
        icon->runAction(
            Sequence::create(EaseSineOut::create(MoveTo::create(0.5f, iconAt)),
                             CallFunc::create([digits, iconAt, iconHalf, k, fadeAll] {
                                 digits->runAction(Sequence::create(
                                     EaseExponentialOut::create(MoveTo::create(
                                         2.0f, Vec2(iconAt.x + iconHalf + 15.0f / k, iconAt.y + 10.0f / k))),
                                     CallFunc::create(fadeAll)));
                             })));
    };
    banner->runAction(Sequence::create(MoveTo::create(1.0f, centre), CallFunc::create(showReward)));
}

std::vector<std::string> MissionLayer::inspectTexts() const {
    return UiKit::collectTexts(this);
}
