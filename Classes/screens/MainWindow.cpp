#include "screens/MainWindow.h"

#include "ZombiesConfig.h"

#include "app/FitScene.h"
#include "app/LoginGates.h"
#include "app/MTRand.h"
#include "app/SceneFlow.h"
#include "data/GameStringManager.h"
#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Sprite.h"
#include "net/DataFromServerManager.h"
#include "progress/GameStorageManager.h"
#include "screens/AchievementWindow.h"
#include "screens/ContactCS.h"
#include "screens/DailyBoardWindow.h"
#include "screens/FreeCoins.h"
#include "screens/GameSettingsLayer.h"
#include "screens/MainScene.h"
#include "screens/MainSceneMenuItemA.h"
#include "screens/MainSceneMenuItemA1.h"
#include "screens/MainSceneMenuItemA2.h"
#include "screens/NewsCenter.h"
#include "screens/SelectGameScene.h"
#include "screens/ourBannerLayer.h"
#include "ui/TransparentMsgBox.h"

namespace {

constexpr const char* kModule = "MainWindow";
// The string shown when the free coins need a network that is not there.
constexpr int kNoNetworkString = 171;

engine::Sprite* frame(const char* name) {
    return engine::Sprite::createWithSpriteFrameName(name);
}

engine::Size designSize() {
    return FitScene::instance()->getDesginSize();
}

}  // namespace

MainWindow* MainWindow::create(int actType, const engine::Vec2& point) {
    return engine::createWith<MainWindow>([&](MainWindow& window) { return window.init(actType, point); });
}

bool MainWindow::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    (void)actType;
    setContentSize(designSize());
    setPosition(point);
    addLogo();
    addStartButton();
    addLargeButtons();
    addSmallButtons();
    addBanner();
    // Called directly because the timer below first fires after a whole period. It must follow
    // addStartButton(), which sets startItem_; before that the call would do nothing.
    gameStartMenuEffect(0.0f);
    // One pulse run lasts exactly kPulsePeriod, so the next begins as the last ends. Changing the
    // period without the 15 s in gameStartMenuEffect() would overlap the runs or leave a gap.
    schedule([this](float dt) { gameStartMenuEffect(dt); }, kPulsePeriod, "MainWindow.pulse");
    scheduleUpdate();
    return true;
}

void MainWindow::addLogo() {
    engine::Sprite* logo = engine::Sprite::create("UIElement/UIpng/GameLogo.png");
    if (!logo) return;
    const engine::Size size = designSize();
    logo->setPosition(engine::Vec2(size.width / 2 + 20, size.height / 2 + 90));
    addChild(logo, 0, kTagLogo);
}

void MainWindow::addStartButton() {
    engine::Sprite* normal = frame("GameStartNormal.png");
    engine::Sprite* pressed = frame("GameStartNormal.png");
    if (!normal) return;
    auto* item =
        MainSceneMenuItemA::create(normal, pressed, [this](engine::Ref*) { clickSelectGameScene(); });
    item->setTag(kTagStartItem);
    item->setName("main.start");
    // High enough that its pulse stays clear of the row of small buttons, which on a 4:3 screen
    // reaches in under it.
    item->setPosition(engine::Vec2(designSize().width / 2, 175 + item->getContentSize().height / 2));
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 1, kTagStartMenu);
    startItem_ = item;
}

void MainWindow::addLargeButtons() {
    engine::Sprite* plate = frame("MainSceneBigIconBox.png");
    engine::Sprite* pressedPlate = frame("MainSceneBigIconBox.png");
    if (!plate) return;
    // Each plate gets its own icon node, so the picture stays on the button while the pressed
    // plate is shown. A missing icon leaves a bare plate.
    for (engine::Sprite* box : {plate, pressedPlate}) {
        if (!box) continue;
        if (engine::Sprite* icon = frame("IconFreeCoins.png")) {
            icon->setPosition(
                engine::Vec2(box->getContentSize().width / 2, box->getContentSize().height / 2));
            box->addChild(icon);
        }
    }
    auto* item = MainSceneMenuItemA1::create(plate, pressedPlate, [this](engine::Ref*) { clickFreeCoins(); });
    item->setTag(kTagFreeCoinsItem);
    item->setName("main.freecoins");
    const engine::Size itemSize = item->getContentSize();
    // The margins are 15 at the right and 5 at the top. On a design width of 960, an item 100 wide
    // is centred at 960 - 15 - 50 = 895.
    item->setPosition(engine::Vec2(designSize().width - 15 - itemSize.width / 2,
                                   designSize().height - 5 - itemSize.height / 2));
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 2, kTagLargeMenu);
    freeCoinsItem_ = item;
    // Hidden until the server's switch says the free coins are offered.
    item->setVisible(false);
}

void MainWindow::addSmallButtons() {
    struct Button {
        const char* frame;
        const char* name;
        void (MainWindow::*click)();
    };
    const Button buttons[] = {{"MainAchievements.png", "main.achievements", &MainWindow::clickAchievements},
                              {"DailyBoard.png", "main.board", &MainWindow::clickDailyBoard},
                              {"ContactCS.png", "main.contact", &MainWindow::clickContactCS},
                              {"NewsCenter.png", "main.news", &MainWindow::clickNewsCenter},
                              {"MainSceneSettings.png", "main.settings", &MainWindow::clickGameSettings}};
    std::vector<engine::MenuItem*> items;
    float buttonWidth = 0;
    float buttonHeight = 0;
    for (const Button& button : buttons) {
        engine::Sprite* normal = frame(button.frame);
        if (!normal) continue;
        auto click = button.click;
        auto* item = MainSceneMenuItemA2::create(normal, frame(button.frame),
                                                 [this, click](engine::Ref*) { (this->*click)(); });
        item->setName(button.name);
        buttonWidth = std::max(buttonWidth, item->getContentSize().width);
        buttonHeight = std::max(buttonHeight, item->getContentSize().height);
        items.push_back(item);
    }
    if (items.empty()) return;
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->alignItemsHorizontally(15);
    const float count = static_cast<float>(items.size());
    const float menuWidth = count * buttonWidth + (count - 1) * 15;
    menu->setPosition(engine::Vec2(designSize().width - menuWidth / 2, buttonHeight / 2));
    addChild(menu, 2, kTagSmallMenu);
}

void MainWindow::addBanner() {
    // The promotional banner at the lower left, clear of the start and small buttons; hidden until
    // the server's switch 0 asks for it.
    banner_ = ourBannerLayer::create(zombies::config::kMakerUrl);
    if (banner_ == nullptr) return;
    banner_->setPosition(20.0f, 20.0f);
    banner_->setVisible(false);
    addChild(banner_, 100, kTagBanner);
}

void MainWindow::update(float dt) {
    const DataFromServerManager* data = DataFromServerManager::getInstance();
    // Emptied each time so that it holds just the current values of the two switches reload()
    // applies, and filled before the base update runs. A further switch used in reload() belongs
    // here too.
    dataBuffer.clear();
    dataBuffer << static_cast<uint8_t>(data->GetSwitch(0)) << static_cast<uint8_t>(data->GetSwitch(2));
    WindowsA::update(dt);
}

void MainWindow::reload() {
    const DataFromServerManager* data = DataFromServerManager::getInstance();
    if (banner_ != nullptr) banner_->setVisible(data->GetSwitch(0) && !banner_->isClosed());
    if (freeCoinsItem_) freeCoinsItem_->setVisible(data->GetSwitch(2));
}

void MainWindow::gameStartMenuEffect(float) {
    if (!startItem_) return;
    const int count = irand(15, 20);
    // Two scale steps of this length, repeated count times, always add up to 30 s: 15 repeats use
    // steps of 1 s, 20 repeats steps of 0.75 s. The last step ends at 1.0, so runs join without a
    // jump.
    const float half = 15.0f / static_cast<float>(count);
    startItem_->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::ScaleTo::create(half, 1.2f), engine::ScaleTo::create(half, 1.0f)),
        static_cast<unsigned>(count)));
}

engine::Node* MainWindow::windowParent() {
    return getParent() ? getParent() : this;
}

void MainWindow::clickSelectGameScene() {
    SceneFlow& flow = SceneFlow::get();
    if (flow.sceneState != SceneTagMain) return;
    auto* menu = dynamic_cast<MainScene*>(getParent());
    if (!menu || menu->getChildByTag(SelectGameScene::kTag)) return;
    // Back from a battle the selection opens at once, without the button's sound.
    if (!flow.backToSceneSelect) SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    SelectGameScene* window = SelectGameScene::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO);
    if (!window) {
        engine::log(engine::LogLevel::Error, kModule,
                    "the scene selection could not be built; check the scene table");
        return;
    }
    window->playAppearAction(WindowsA::ActType_Scaling, menu, SelectGameScene::kTag, engine::Vec2::ZERO);
    menu->playExitActionA();
}

void MainWindow::clickFreeCoins() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    if (LoginGates::get().netUsable) {
        openSideWindow(FreeCoins::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO));
        return;
    }
    // Without network: a notice below and left of the button that closes after 3 s.
    auto* text = engine::LabelTTF::create(GameStringManager::getInstance()->getStringByID(kNoNetworkString),
                                          "DFPBuDingW12-GB", 30);
    TransparentMsgBox* notice = TransparentMsgBox::create(text, false, true, 0);
    if (!notice) return;
    addChild(notice, kSideWindowZOrder);
    const engine::Vec2 button = freeCoinsItem_
                                    ? freeCoinsItem_->getPosition()
                                    : engine::Vec2(designSize().width / 2, designSize().height / 2);
    const engine::Size size = notice->getContentSize();
    notice->msgBoxAppearAndCloseWithTime(
        false, button - engine::Vec2(100, 100) - engine::Vec2(size.width / 2, size.height / 2), 3.0f);
}

void MainWindow::openSideWindow(WindowsA* window) {
    auto* parent = dynamic_cast<GameLayerBase*>(windowParent());
    // Callers pass the result of create() unchecked; a window that could not be built ends here,
    // after the button's sound has played.
    if (!window || !parent) return;
    window->playAppearAction(WindowsA::ActType_Scaling, parent, kSideWindowZOrder, engine::Vec2::ZERO);
}

void MainWindow::clickAchievements() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    // No battle here: a claim's coins and crystals go straight into the record.
    openSideWindow(AchievementWindow::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO, nullptr));
}

void MainWindow::clickDailyBoard() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    openSideWindow(DailyBoardWindow::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO));
}

void MainWindow::clickContactCS() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    openSideWindow(ContactCS::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO));
}

void MainWindow::clickNewsCenter() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    openSideWindow(NewsCenter::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO));
}

void MainWindow::clickGameSettings() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    openSideWindow(GameSettingsLayer::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO, false));
}
