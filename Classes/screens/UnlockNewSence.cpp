#include "screens/UnlockNewSence.h"

#include <algorithm>

#include "app/SceneFlow.h"
#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Sprite.h"
#include "screens/SceneArt.h"
#include "screens/ScreenKit.h"
#include "ui/UiKit.h"
#include "ui/WindowsAMaskLayerManager.h"

namespace {
constexpr const char* kModule = "UnlockNewSence";
constexpr int kTitleString = 186;
constexpr int kEnterString = 201;
// The scene's picture is shown this wide (the window is 738 points wide).
constexpr float kPictureWidth = 330.0f;
const engine::Color3B kPressedTint(225, 215, 195);
}  // namespace

UnlockNewSence* UnlockNewSence::create(int actType, const engine::Vec2& point, int sceneId,
                                       std::function<void()> closed) {
    return ScreenKit::createWindow<UnlockNewSence>(actType, point, [&](UnlockNewSence& window) {
        window.sceneId_ = sceneId;
        window.setClosedCallback(std::move(closed));
    });
}

bool UnlockNewSence::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    // Scene ids count from 1, so with 12 scenes the ids 1 to 12 pass.
    if (sceneId_ < 1 || sceneId_ > SceneArt::sceneCount()) {
        engine::log(engine::LogLevel::Warn, kModule,
                    "scene %d is not in the scene table: nothing to announce", sceneId_);
        return false;
    }
    engine::LabelBMFont* title =
        ScreenKit::bmf(ScreenKit::text(kTitleString), "UIElement/Font/Font_Title.fnt", 0.8f);
    if (!windowsUniversalInitNormal(actType, true, title != nullptr, title, point, false)) return false;
    // Both parts are required: if the picture fails, the button is not tried and init fails.
    return addScenePicture() && addEnterButton();
}

bool UnlockNewSence::addScenePicture() {
    engine::Sprite* normal = UiKit::sprite(SceneArt::background(sceneId_), kModule);
    engine::Sprite* pressed = UiKit::sprite(SceneArt::background(sceneId_), kModule);
    if (!normal || !pressed) return false;
    pressed->setColor(kPressedTint);
    auto* item = engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref*) { clickEnterSence(); });
    if (!item) return false;
    item->setName("unlocked.picture");
    const float scale = UiKit::points(kPictureWidth) / std::max(1.0f, normal->getContentSize().width);
    item->setScale(scale);
    const engine::Size size = getContentSize();
    const float pictureHeight = normal->getContentSize().height * scale;
    const float centreY = size.height / 2 + UiKit::points(20);
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(engine::Vec2(size.width / 2, centreY));
    addChild(menu, 3);
    // A thin frame keeps the picture from floating on the board.
    if (engine::Sprite* frame = UiKit::sprite("WindowMenuContentBigBox.png", kModule)) {
        const engine::Size f = frame->getContentSize();
        frame->setScaleX((UiKit::points(kPictureWidth) + UiKit::points(16)) / std::max(1.0f, f.width));
        frame->setScaleY((pictureHeight + UiKit::points(16)) / std::max(1.0f, f.height));
        frame->setPosition(engine::Vec2(size.width / 2, centreY));
        addChild(frame, 2);
    }
    // The scene's name along the picture's lower edge: the picture button's own label, so it is
    // pressed and hit with it (in the picture's unscaled points).
    if (engine::LabelBMFont* name =
            engine::LabelBMFont::create(SceneArt::sceneName(sceneId_), SceneArt::nameFont(sceneId_))) {
        const float fit = UiKit::points(kPictureWidth - 30) / std::max(1.0f, name->getContentSize().width);
        name->setScale(std::min(1.0f, fit) / scale);
        name->setPosition(engine::Vec2(normal->getContentSize().width / 2, UiKit::points(28) / scale));
        item->addChild(name, 4);
    }
    return true;
}

bool UnlockNewSence::addEnterButton() {
    engine::Sprite* normal = UiKit::sprite("WindowButtonBox.png", kModule);
    engine::Sprite* pressed = UiKit::sprite("WindowButtonBox.png", kModule);
    if (!normal || !pressed) return false;
    pressed->setColor(kPressedTint);
    // The word goes on both faces, since the item shows one face at a time; if the label cannot be
    // made the button is added without it.
    for (engine::Sprite* face : {normal, pressed}) {
        if (engine::LabelBMFont* word =
                ScreenKit::bmf(ScreenKit::text(kEnterString), "UIElement/Font/Font_Title.fnt", 0.55f)) {
            word->setPosition(
                engine::Vec2(face->getContentSize().width / 2, face->getContentSize().height / 2 + 2));
            face->addChild(word);
        }
    }
    auto* item = engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref*) { clickEnterSence(); });
    if (!item) return false;
    item->setName("unlocked.enter");
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(engine::Vec2(getContentSize().width / 2, UiKit::points(52)));
    addChild(menu, 3);
    return true;
}

void UnlockNewSence::clickClose(engine::Ref* sender) {
    // Entering the scene closes the window too, with no battle to resume then.
    if (entering_) return;
    WindowsA::clickCloseWindowWithScaling(sender);
}

void UnlockNewSence::clickEnterSence() {
    if (entering_ || isClosing() || isCloseRequested()) return;
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    SceneFlow& flow = SceneFlow::get();
    flow.selectedSceneId = sceneId_;
    WindowsAMaskLayerManager::getInstance()->removeMaskLayer();
    // The battle this window sits on is left, not resumed.
    setClosedCallback(nullptr);
    closeWindow();
    entering_ = true;
    flow.backKeyBusy = false;
    flow.StartSceneWithState(SceneTagBattle);
}
