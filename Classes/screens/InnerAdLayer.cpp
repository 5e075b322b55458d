#include "screens/InnerAdLayer.h"

#include <algorithm>

#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Sprite.h"
#include "net/DataFromServerManager.h"
#include "net/InnerAdInfo.h"
#include "net/InnerAdManager.h"
#include "net/ServerText.h"
#include "ui/UiKit.h"

namespace {
constexpr const char* kModule = "InnerAdLayer";
constexpr const char* kDefaultPicture = "UIElement/download/ia_default.png";
constexpr const char* kFont = "DFPBuDingW12-GB";
constexpr unsigned kInnerAdSwitch = 1;
constexpr int kRewardString = 156;
const engine::Color3B kRewardInk(255, 184, 12);
const engine::Color3B kShadowInk(70, 35, 0);
// The icons the server hands out are drawn this size, whatever their own.
constexpr float kIconSide = 64.0f;
constexpr float kFade = 0.2f;
// The reward line wraps at this width, so that it stays on the screen.
constexpr float kLabelWidth = 150.0f;

// A file of zero bytes counts as missing, so an empty download falls back to the default picture.
bool loadable(const std::string& path) {
    return !path.empty() && engine::FileUtils::getInstance()->getFileSize(path) > 0;
}
}  // namespace

InnerAdLayer* InnerAdLayer::create() {
    return engine::createWith<InnerAdLayer>([&](InnerAdLayer& panel) { return panel.init(); });
}

InnerAdLayer* InnerAdLayer::addToBattle(GameLayerBase* battle) {
    if (!battle || !DataFromServerManager::getInstance()->GetSwitch(kInnerAdSwitch)) return nullptr;
    InnerAdLayer* panel = create();
    if (!panel) return nullptr;
    const engine::Size design = UiKit::designSize();
    // On the right edge, below the skill bar and above the weapon: out of the aim's way.
    panel->setPosition(engine::Vec2(design.width - UiKit::points(84), design.height * 0.56f));
    battle->addChild(panel, kZOrder, kTag);
    return panel;
}

bool InnerAdLayer::init() {
    if (!GameLayerBase::init()) return false;
    engine::Sprite* normal = UiKit::sprite(kDefaultPicture, kModule);
    engine::Sprite* selected = UiKit::sprite(kDefaultPicture, kModule);
    if (!normal || !selected) return false;
    selected->setColor(engine::Color3B(220, 220, 220));
    item_ = engine::MenuItemSprite::create(normal, selected, [this](engine::Ref*) { clickPanel(); });
    if (!item_) return false;
    item_->setName("battle.innerad");
    engine::Menu* menu = engine::Menu::create(item_);
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 1);
    icon_ = UiKit::sprite(kDefaultPicture, kModule);
    if (!icon_) return false;
    icon_->setCascadeOpacityEnabled(true);
    addChild(icon_, 2);
    // The reward line, with a dark copy under it so that it reads on the bright field.
    const std::string reward = ServerText::byId(kRewardString, {"1000", "100"});
    // The picture is centred on the panel's origin, so half its height down is its lower edge, and
    // the text hangs 2 points below that from its top-centre anchor. A picture 80 high gives -40,
    // less those 2 points.
    const float below = -normal->getContentSize().height / 2 - UiKit::points(2);
    // Both fields are filled through their addresses, which gives the copy the same font, size and
    // wrapping as the line above it; otherwise the two would not overlap.
    for (engine::LabelTTF** line : {&shadow_, &label_}) {
        *line = engine::LabelTTF::create(reward, kFont, UiKit::points(14),
                                         engine::Size(UiKit::points(kLabelWidth), 0),
                                         engine::TextHAlignment::CENTER);
        if (!*line) return false;
        (*line)->setAnchorPoint(engine::Vec2(0.5f, 1));
    }
    shadow_->setColor(kShadowInk);
    shadow_->setPosition(engine::Vec2(UiKit::points(1.5f), below - UiKit::points(1.5f)));
    addChild(shadow_, 2);
    label_->setColor(kRewardInk);
    label_->setPosition(engine::Vec2(0, below));
    addChild(label_, 3);
    setContentSize(normal->getContentSize());
    setVisible(false);
    scheduleUpdate();
    return true;
}

void InnerAdLayer::update(float dt) {
    InnerAdManager* ads = InnerAdManager::getInstance();
    if (ads->cycleSeconds() <= 0) {
        // Every app is activated (or none was listed): nothing to promote.
        setVisible(false);
        // Zero makes clickPanel() ignore taps, and the next app to appear counts as a new one,
        // even if it was the last one shown.
        shownEntry_ = 0;
        dataBuffer.clear();
    } else {
        // The time stands still while there is no cycle, and it is not wrapped here: appAt() gets
        // the running total.
        runningTime_ += dt;
        setVisible(true);
        dataBuffer.clear();
        if (const InnerAdInfo* app = ads->appAt(runningTime_)) {
            // The icon's arrival counts as a change too, so a late download is shown at once.
            const std::string path = app->iconPath();
            dataBuffer << path << static_cast<int32_t>(app->rewardCounts)
                       << static_cast<uint8_t>(loadable(path));
        }
    }
    GameLayerBase::update(dt);
}

void InnerAdLayer::reload() {
    const InnerAdInfo* app = InnerAdManager::getInstance()->appAt(runningTime_);
    if (!app) return;
    // Compared before shownEntry_ is overwritten. When the icon of the app already on show arrives
    // late, reload() runs with the same entry, so the icon changes but no second showing is
    // reported.
    const bool another = app->entry != shownEntry_;
    shownEntry_ = app->entry;
    shownName_ = app->name;
    if (another) InnerAdManager::getInstance()->ReportShow(*app);
    const std::string reward = InnerAdManager::rewardText(*app);
    label_->setString(reward);
    shadow_->setString(reward);
    showIcon(app->iconPath());
}

void InnerAdLayer::showIcon(const std::string& path) {
    const std::string picture = loadable(path) ? path : std::string(kDefaultPicture);
    // Taps are off until the fade-in ends. If a new app cuts a running change short,
    // stopAllActions() also drops the step that would enable the button, and the sequence started
    // below takes that duty over.
    item_->setEnabled(false);
    icon_->stopAllActions();
    engine::MenuItemSprite* item = item_;
    engine::Sprite* icon = icon_;
    icon_->runAction(engine::Sequence::create(
        engine::FadeOut::create(kFade), engine::CallFunc::create([icon, picture] {
            // This runs after the fade-out, when the icon is invisible, so the swap is not seen.
            // The path was captured by value because the local string is gone by then.
            engine::Sprite* fresh = engine::Sprite::create(picture);
            if (!fresh) {
                engine::log(engine::LogLevel::Warn, kModule, "the icon %s cannot be shown", picture.c_str());
                // Only this step ends: the sequence goes on, fades the old picture back in and
                // enables the button.
                return;
            }
            icon->setTexture(fresh->getTexture());
            icon->setTextureRect(fresh->getTextureRect());
            // Read after the new texture rectangle is set, so that the scale below fits the new
            // picture and not the previous one.
            const engine::Size size = icon->getContentSize();
            const bool own = picture == kDefaultPicture;
            // The longer side is brought to 64 points: where a point is one unit, a 128 by 96 icon
            // gets 64 / 128 = 0.5 and is drawn 64 by 48. The inner 1.0 prevents a division by
            // zero, and the default picture needs its 1.0 set again after a scaled icon.
            icon->setScale(
                own ? 1.0f : UiKit::points(kIconSide) / std::max(1.0f, std::max(size.width, size.height)));
        }),
        engine::FadeIn::create(kFade), engine::CallFunc::create([item] { item->setEnabled(true); })));
}

void InnerAdLayer::clickPanel() {
    if (shownEntry_ == 0) return;
    if (!InnerAdManager::getInstance()->ReportClick(shownEntry_))
        engine::log(engine::LogLevel::Info, kModule, "app %d is activated already: the tap does nothing",
                    shownEntry_);
}

std::vector<std::string> InnerAdLayer::inspectTexts() const {
    // Texts stay in the fields while the panel is hidden, so visibility decides whether they are
    // reported.
    if (!isVisible()) return {};
    return {shownName_, label_ ? label_->getString() : std::string()};
}
