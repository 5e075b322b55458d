#include "screens/InteractionMission.h"

#include "app/ServerNotes.h"
#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Sprite.h"
#include "net/DataFromServerManager.h"
#include "net/ServerText.h"
#include "net/ShareToThirdManager.h"
#include "platform/common/PlatformUtility.h"
#include "screens/DisplayText.h"
#include "screens/ScreenKit.h"
#include "ui/MenuItemLittleBoxWithLabel.h"
#include "ui/UiKit.h"

namespace {
constexpr const char* kModule = "InteractionMission";
constexpr int kTitleString = 7;
constexpr int kRewardString = 138;
// The captions are consecutive strings: type 1 takes 136 and type 2 takes 137, through the "+ type
// - 1" in addShareButtons(). Another button would run into 138, the reward text.
constexpr int kFirstServiceString = 136;
constexpr int kNoSharingString = 139;
constexpr int kCodesString = 168;
constexpr std::size_t kLongestKey = 24;
const engine::Color3B kInk(70, 45, 20);
}  // namespace

InteractionMission* InteractionMission::create(int actType, const engine::Vec2& point) {
    return ScreenKit::createWindow<InteractionMission>(actType, point);
}

std::string InteractionMission::codesText() {
    std::string codes;
    // Keys are the server's text: a broken or overlong one must not break the window.
    for (const std::string& key : ServerNotes::get().rewardKeys)
        codes += (codes.empty() ? "" : ", ") + DisplayText::clean(key, kLongestKey);
    return codes;
}

bool InteractionMission::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    if (!windowsUniversalInitNormal(actType, true, true, ScreenKit::text(kTitleString), false, point))
        return false;
    const engine::Size size = getContentSize();
    // The amounts come from the server's table, so the text follows whatever it sets for this
    // entry.
    const auto [money, diamonds] = DataFromServerManager::getInstance()->GetRewardKeyEntry(kShareRewardEntry);
    engine::LabelTTF* reward =
        ScreenKit::ttf(ScreenKit::format(ScreenKit::text(kRewardString), money, diamonds), 26, kInk, 600);
    if (!reward) return false;
    reward->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    reward->setAnchorPoint(engine::Vec2(0.5f, 1));
    reward->setPosition(engine::Vec2(size.width / 2, size.height - UiKit::points(85)));
    addChild(reward, 3);
    // Sharing carries the codes; they are shown too, so a player can pass them on by hand.
    const std::string codes = codesText();
    // The codes are optional: with none, or if their label cannot be made, the window still opens.
    // A missing reward label, in contrast, makes init() fail.
    if (!codes.empty()) {
        if (engine::LabelTTF* list =
                ScreenKit::ttf(ServerText::format(ScreenKit::text(kCodesString), {codes}), 24,
                               engine::Color3B(110, 20, 10), 600)) {
            list->setHorizontalAlignment(engine::TextHAlignment::CENTER);
            list->setAnchorPoint(engine::Vec2(0.5f, 1));
            // The reward text wraps at 600 and may take several lines, so the codes are placed
            // from its measured height. Its anchor is at the top: at y 400 with height 60 its
            // bottom is 340, and the codes start 18 points below that.
            list->setPosition(
                engine::Vec2(size.width / 2,
                             reward->getPositionY() - reward->getContentSize().height - UiKit::points(18)));
            addChild(list, 3);
        }
    }
    return addShareButtons();
}

bool InteractionMission::addShareButtons() {
    std::vector<engine::MenuItem*> items;
    for (int type = 1; type <= 2; ++type) {
        engine::Sprite* box = UiKit::sprite("WindowMenuContentSmallBox.png", kModule);
        // Leaving here means init() fails as a whole, so the window does not open with only one of
        // its buttons.
        if (!box) return false;
        auto* item =
            MenuItemLittleBoxWithLabel::create(box,
                                               ScreenKit::bmf(ScreenKit::text(kFirstServiceString + type - 1),
                                                              "UIElement/Font/Font_Board_Content.fnt", 0.8f),
                                               [this, type](engine::Ref*) { clickShare(type); });
        if (!item) return false;
        item->setName("share." + std::to_string(type));
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->alignItemsHorizontally(UiKit::points(90));
    menu->setPosition(engine::Vec2(getContentSize().width / 2, UiKit::points(105)));
    addChild(menu, 3);
    return true;
}

void InteractionMission::clickShare(int type) {
    // A tap can still arrive while the window is on its way out; it is dropped before the sound
    // and the share.
    if (isClosing() || isCloseRequested()) return;
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    ShareToThirdManager* share = ShareToThirdManager::getInstance();
    // Set before the title, link and picture are read, because those getters are not told the type
    // themselves.
    share->SetShreType(type);
    const std::string& text = type == 1 ? share->getText() : share->getSecondText();
    // True means the host took the share, and the window says nothing more. False brings up the
    // notice.
    if (PlatformUtility::ShareToThird(type, share->getTitle(), text, share->getLink(), share->getPicture()))
        return;
    ScreenKit::notice(this, ScreenKit::text(kNoSharingString));
}
