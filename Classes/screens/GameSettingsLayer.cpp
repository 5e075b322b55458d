#include "screens/GameSettingsLayer.h"

#include "app/AudioSettings.h"
#include "app/SceneFlow.h"
#include "effects/SoundManager.h"
#include "engine/controls/ControlSlider.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Sprite.h"
#include "screens/ContactCS.h"
#include "screens/GameHelp.h"
#include "screens/ProductionStaff.h"
#include "screens/ScreenKit.h"
#include "ui/MenuItemBoxWithIconAndLabel.h"
#include "ui/TransparentMsgBox.h"
#include "ui/UiKit.h"
#include "ui/WindowsAMaskLayerManager.h"

namespace {
constexpr const char* kModule = "GameSettings";
const engine::Color3B kInactiveInk(120, 100, 80);
// The credit and contact boxes, smaller than the board's big boxes so that both fit below the sliders.
constexpr float kBoxScale = 0.6f;
// In a battle the back-to-main button needs the bottom: the boxes shrink to fit between it and
// the sliders.
constexpr float kBattleBoxScale = 0.45f;
}  // namespace

GameSettingsLayer* GameSettingsLayer::create(int actType, const engine::Vec2& point, bool inBattle,
                                             std::function<void()> closed, std::function<void()> leave) {
    return engine::createWith<GameSettingsLayer>([&](GameSettingsLayer& window) {
        window.inBattle_ = inBattle;
        window.closed_ = std::move(closed);
        window.leave_ = std::move(leave);
        window.maskWanted = true;
        return window.init(actType, point);
    });
}

bool GameSettingsLayer::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    if (!windowsUniversalInitNormal(actType, true, true, ScreenKit::text(1), false, point)) return false;
    AudioSettings& audio = AudioSettings::get();
    const float top = getContentSize().height;
    if (!addSlider(53, audio.musicVolume, top - UiKit::points(95), "settings.music", true)) return false;
    if (!addSlider(54, audio.effectVolume, top - UiKit::points(150), "settings.effect", false)) return false;
    if (!addBoxes()) return false;
    if (inBattle_ && !addBackToMainButton()) return false;
    return true;
}

bool GameSettingsLayer::addSlider(int labelString, float value, float y, const char* name, bool music) {
    engine::LabelBMFont* label =
        ScreenKit::bmf(ScreenKit::text(labelString), "UIElement/Font/Font_Board_Content.fnt");
    if (label) {
        label->setAnchorPoint(engine::Vec2(1, 0.5f));
        label->setPosition(engine::Vec2(UiKit::points(290), y));
        addChild(label, 3);
    }
    engine::ControlSlider* slider = engine::ControlSlider::create(
        UiKit::sprite("VolumeSliderBackground.png", kModule),
        UiKit::sprite("VolumeSliderProgress.png", kModule), UiKit::sprite("VolumeSliderThumb.png", kModule));
    if (!slider) return false;
    slider->setName(name);
    slider->setMinimumValue(0);
    slider->setMaximumValue(1);
    slider->setValue(value);
    slider->setAnchorPoint(engine::Vec2(0, 0.5f));
    slider->setPosition(engine::Vec2(UiKit::points(310), y));
    slider->setValueChangedCallback([music](engine::ControlSlider*, float v) {
        AudioSettings& audio = AudioSettings::get();
        if (music) {
            audio.musicVolume = v;
            SoundManager::getInstance()->setBackgroundMusicVolume(v);
        } else {
            audio.effectVolume = v;
            SoundManager::getInstance()->setEffectMusicVolume(v);
        }
    });
    addChild(slider, 3);
    return true;
}

bool GameSettingsLayer::addBoxes() {
    struct Box {
        const char* icon;
        int label;
        const char* name;
    };
    // The order matters: a box's position here is the number openSideWindow receives, 0 for the
    // help, 1 for the credits and 2 for the contact window. A new box needs its branch there.
    const Box boxes[] = {{"IconGameHelp.png", 68, "settings.help"},
                         {"IconProductionStaff.png", 16, "settings.credits"},
                         {"IconContactCS.png", 14, "settings.contact"}};
    std::vector<engine::MenuItem*> items;
    int which = 0;
    for (const Box& box : boxes) {
        engine::Sprite* plate = UiKit::sprite("WindowMenuContentBigBox.png", kModule);
        engine::Sprite* icon = UiKit::sprite(box.icon, kModule);
        engine::LabelBMFont* label =
            ScreenKit::bmf(ScreenKit::text(box.label), "UIElement/Font/Font_Board_Content.fnt", 0.8f);
        if (!plate || !icon) return false;
        // A copy for each box. The callback runs long after the loop, when `which` has already
        // reached 3.
        const int index = which++;
        auto* item = MenuItemBoxWithIconAndLabel::create(plate, icon, label, [this, index](engine::Ref*) {
            SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
            openSideWindow(index);
        });
        if (!item) return false;
        item->setName(box.name);
        item->setScale(inBattle_ ? kBattleBoxScale : kBoxScale);
        ScreenKit::lowerIcon(item);
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->alignItemsHorizontally(UiKit::points(73.5f));
    // In a battle the row moves up from 140 to 190 points, clear of the back-to-main button at 75.
    menu->setPosition(engine::Vec2(getContentSize().width / 2, UiKit::points(inBattle_ ? 190 : 140)));
    addChild(menu, 3);
    return true;
}

bool GameSettingsLayer::addBackToMainButton() {
    engine::Sprite* normal = UiKit::sprite("WindowButtonBox.png", kModule);
    engine::Sprite* pressed = UiKit::sprite("WindowButtonBox.png", kModule);
    if (!normal || !pressed) return false;
    pressed->setColor(engine::Color3B(220, 210, 190));
    for (engine::Sprite* face : {normal, pressed}) {
        if (engine::LabelBMFont* word =
                ScreenKit::bmf(ScreenKit::text(18), "UIElement/Font/Font_Title.fnt", 0.5f)) {
            word->setColor(kInactiveInk);
            // A word wider than the plate is shrunk onto it, inside the plate's rim.
            UiKit::fitOnPlate(word, face->getContentSize().width, 20.0f);
            word->setPosition(
                engine::Vec2(face->getContentSize().width / 2, face->getContentSize().height / 2));
            face->addChild(word);
        }
    }
    auto* item = engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref*) { clickBackToMain(); });
    item->setName("settings.main");
    item->setScale(1.2f);
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(engine::Vec2(getContentSize().width / 2, UiKit::points(75)));
    addChild(menu, 3);
    backToMain_ = item;
    return true;
}

void GameSettingsLayer::clickBackToMain() {
    if (leaving_) return;
    SoundManager::getInstance()->StopMusic();
    SoundManager::getInstance()->stopAllEffect();
    ScreenKit::question(this, ScreenKit::format(ScreenKit::text(88), 10), 35, 81, 3000, [this] {
        if (leaving_) return;
        leaving_ = true;
        if (backToMain_) backToMain_->setEnabled(false);
        WindowsAMaskLayerManager::getInstance()->removeMaskLayer();
        SceneFlow::get().backToSceneSelect = true;
        // The battle leaves through its own path: it saves, clears its state and switches scenes.
        if (leave_) leave_();
    });
}

void GameSettingsLayer::openSideWindow(int which) {
    engine::Node* parent = getParent();
    auto* layer = dynamic_cast<GameLayerBase*>(parent);
    if (!layer) return;
    WindowsA* window = nullptr;
    // The help lists the special zombies of the battle being played, or of the first scene.
    const int scene = inBattle_ ? SceneFlow::get().selectedSceneId : 1;
    if (which == 0) window = GameHelp::create(ActType_Scaling, engine::Vec2::ZERO, scene);
    if (which == 1) window = ProductionStaff::create(ActType_Scaling, engine::Vec2::ZERO);
    if (which == 2) window = ContactCS::create(ActType_Scaling, engine::Vec2::ZERO);
    if (window) window->playAppearAction(ActType_Scaling, layer, getZOrder() + 2, engine::Vec2::ZERO);
}

void GameSettingsLayer::callBackFunctionCloseWindow() {
    // Read before the base call, which may itself change the state. If the window was already
    // closing, closed_ isn't run again, so a repeated close notifies the opener once.
    const bool wasClosing = isCloseRequested();
    WindowsA::callBackFunctionCloseWindow();
    if (!wasClosing && !leaving_ && closed_) closed_();
}
