#include "screens/MainScene.h"

#include "app/FitScene.h"
#include "app/SceneFlow.h"
#include "app/ServerNotes.h"
#include "app/WindowRegistry.h"
#include "data/GameStringManager.h"
#include "effects/SoundManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Sprite.h"
#include "platform/common/PlatformUtility.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "screens/DailyLoginLayer.h"
#include "screens/MainWindow.h"
#include "screens/NewsCenter.h"
#include "ui/RollNumberGroup.h"
#include "ui/TransparentMsgBox.h"
#include "ui/WindowsAMaskLayerManager.h"
#include "zombie/ZombieDeadProManager.h"

namespace {

constexpr const char* kModule = "MainScene";

engine::Size designSize() {
    return FitScene::instance()->getDesginSize();
}

const char* text(int id) {
    return GameStringManager::getInstance()->getStringByID(id);
}

}  // namespace

MainScene::~MainScene() {
    WindowRegistry& windows = WindowRegistry::get();
    if (windows.mainMenuLayer == this) windows.mainMenuLayer = nullptr;
}

bool MainScene::init() {
    if (!GameLayerBase::init()) return false;
    setContentSize(designSize());
    // The global settings (config/GameSetting.csv): the battle's waves, limits and skills read them.
    GameDataCollectMangager::getInstance()->init();
    ZombieDeadProManager::getInstance()->init();
    // A mask left over from the battle's windows must not darken the menu.
    WindowsAMaskLayerManager::getInstance()->removeMaskLayer();
    setKeypadEnabled(true);
    SoundManager::getInstance()->PlayBackgroundMusic(Background_Login, true);
    addBackground();
    addCounterBoxes();
    WindowRegistry::get().mainMenuLayer = this;
    return true;
}

void MainScene::addBackground() {
    engine::Sprite* background = engine::Sprite::create("UIElement/UIpng/MainSceneBackground.png");
    if (!background) return;
    background->setPosition(engine::Vec2(designSize().width / 2, designSize().height / 2));
    FitScene::instance()->fitContent(background);
    addChild(background, -1);
}

void MainScene::addCounterBoxes() {
    struct Box {
        int boxTag;
        int iconTag;
        const char* icon;
        int digits;
    };
    const Box boxes[] = {{kTagCoinBox, kTagCoinIcon, "UIElement/UIpng/Coins.png", 10},
                         {kTagCrystalBox, kTagCrystalIcon, "UIElement/UIpng/Crystals.png", 9}};
    float left = 25;
    for (const Box& entry : boxes) {
        engine::Sprite* box =
            engine::Sprite::createWithSpriteFrameName("MainSceneCoinsAndCrystalsLabelBox.png");
        if (!box) break;
        const engine::Size size = box->getContentSize();
        const engine::Vec2 centre(left + size.width / 2, designSize().height - 5 - size.height / 2);
        box->setPosition(centre);
        addChild(box, 1, entry.boxTag);
        if (engine::Sprite* icon = engine::Sprite::create(entry.icon)) {
            icon->setPosition(engine::Vec2(centre.x - size.width / 2 + 4, centre.y));
            addChild(icon, 2, entry.iconTag);
        }
        RollNumberGroup* counter = RollNumberGroup::createWithFatherLayer(this, entry.digits);
        if (counter) {
            counter->setZorder(2);
            counter->setPosition(engine::Vec2(centre.x + size.width / 2 - 22, centre.y));
        }
        if (entry.boxTag == kTagCoinBox) {
            setCoinsRollNumGroup(counter);
        } else {
            setCrystalRollNumGroup(counter);
        }
        left += size.width + 30;
    }
    // The crystal box is built but never shown on the main menu.
    setVisibleByTag(kTagCrystalBox, false);
    setVisibleByTag(kTagCrystalIcon, false);
    if (crystals_) crystals_->setVisible(false);
}

void MainScene::setCoinsRollNumGroup(RollNumberGroup* group) {
    coins_ = group;
}
void MainScene::setCrystalRollNumGroup(RollNumberGroup* group) {
    crystals_ = group;
}

MainWindow* MainScene::getMainWindow() const {
    return dynamic_cast<MainWindow*>(getChildByTag(kTagMainWindow));
}

void MainScene::onEnter() {
    GameLayerBase::onEnter();
    WindowRegistry::get().mainMenuLayer = this;
    if (!realInitDone_) realInit();
}

void MainScene::onExit() {
    WindowRegistry& windows = WindowRegistry::get();
    if (windows.mainMenuLayer == this) windows.mainMenuLayer = nullptr;
    GameLayerBase::onExit();
}

void MainScene::realInit() {
    if (realInitDone_) return;
    realInitDone_ = true;
    if (MainWindow* window = MainWindow::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO)) {
        // ActType 4 shows it at once, without an animation.
        window->playAppearAction(4, this, 0, engine::Vec2::ZERO);
        window->setTag(kTagMainWindow);
    }
    WindowRegistry& windows = WindowRegistry::get();
    if (!windows.newsShown) {
        windows.newsShown = true;
        runAction(engine::Sequence::create(engine::DelayTime::create(kNewsDelay),
                                           engine::CallFunc::create([this] { openNewsCenterCallBack(); })));
    }
}

void MainScene::update(float dt) {
    const GameStorageManager* storage = GameStorageManager::getInstance();
    dataBuffer.clear();
    // Both totals go in, although the crystal counter is hidden; its value is kept current as
    // well.
    dataBuffer << storage->getGloabalCurPlayerCoins() << storage->getGlobalCurPlayerCrystals();
    GameLayerBase::update(dt);
}

void MainScene::reload() {
    const GameStorageManager* storage = GameStorageManager::getInstance();
    if (coins_) coins_->setValue(storage->getGloabalCurPlayerCoins());
    if (crystals_) crystals_->setValue(storage->getGlobalCurPlayerCrystals());
}

void MainScene::openNewsCenterCallBack() {
    engine::log(engine::LogLevel::Debug, kModule, "MainScene::openNewsCenterCallBack 0");
    if (getChildByTag(kTagNewsCenter)) return;
    engine::log(engine::LogLevel::Debug, kModule, "MainScene::openNewsCenterCallBack 1");
    NewsCenter* news = NewsCenter::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO);
    engine::log(engine::LogLevel::Debug, kModule, "MainScene::openNewsCenterCallBack 2");
    if (!news) {
        openDailyLoginLayer();
        return;
    }
    news->setCloseCallback([this] { openDailyLoginLayer(); });
    news->playAppearAction(WindowsA::ActType_Scaling, this, kNewsZOrder, engine::Vec2::ZERO);
    news->setTag(kTagNewsCenter);
    engine::log(engine::LogLevel::Debug, kModule, "MainScene::openNewsCenterCallBack 3");
}

void MainScene::openDailyLoginLayer() {
    runAction(engine::Sequence::create(engine::DelayTime::create(kDailyLoginDelay),
                                       engine::CallFunc::create([this] { openDailyLoginLayerCallBack(); })));
}

void MainScene::openDailyLoginLayerCallBack() {
    if (ServerNotes::get().dailyLoginRewardTaken || WindowRegistry::get().dailyLoginLayer ||
        DailyLoginLayer::IsShow())
        return;
    DailyLoginLayer* window = DailyLoginLayer::create(ServerNotes::get().continuousLoginCount,
                                                      WindowsA::ActType_Scaling, engine::Vec2::ZERO);
    if (!window) {
        engine::log(engine::LogLevel::Warn, kModule, "the daily-login window (day %d) could not be built",
                    ServerNotes::get().continuousLoginCount);
        return;
    }
    window->playAppearAction(WindowsA::ActType_Scaling, this, kDailyLoginZOrder, engine::Vec2::ZERO);
    DailyLoginLayer::setShow(true);
}

// The crystal box is left out on purpose: switching it on here would reveal what addCounterBoxes()
// hid.
void MainScene::setBoxesVisible(bool visible) {
    for (int tag : {kTagCoinBox, kTagCoinIcon}) setVisibleByTag(tag, visible);
    if (coins_) coins_->setVisible(visible);
    setVisibleByTag(kTagMainWindow, visible);
}

void MainScene::playEnterActionA() {
    setBoxesVisible(true);
}

void MainScene::playExitActionA() {
    setBoxesVisible(false);
}

void MainScene::keyBackClicked() {
    engine::log(engine::LogLevel::Debug, kModule, "MainScene::keyBackClicked()-0");
    SceneFlow& flow = SceneFlow::get();
    if (flow.backKeyBusy) return;
    flow.backKeyBusy = true;
    if (auto* selection = dynamic_cast<WindowsA*>(getChildByTag(kTagSelectGameScene))) {
        engine::log(engine::LogLevel::Debug, kModule, "MainScene::keyBackClicked()-1");
        // The back key leaves the scene selection for the menu; its close frees the key again.
        selection->closeWindow();
        return;
    }
    engine::log(engine::LogLevel::Debug, kModule, "MainScene::keyBackClicked()-2");
    openExitQuestion();
}

void MainScene::openExitQuestion() {
    auto label = [](int id, const char* font) { return engine::LabelBMFont::create(text(id), font); };
    engine::LabelBMFont* question = label(kExitQuestionString, "UIElement/Font/Font_PromptBox.fnt");
    if (question) question->setScale(0.72f);
    TransparentMsgBox* box = TransparentMsgBox::create(
        question, false, false, 2, label(kExitConfirmString, "UIElement/Font/Font_MsgButtonWord.fnt"),
        engine::CallFuncND::create([this](engine::Node*, void*) { BackToMainScene(); }, nullptr),
        label(kExitCancelString, "UIElement/Font/Font_MsgButtonWord.fnt"),
        engine::CallFuncND::create(
            [](engine::Node* box, void*) {
                if (auto* msgBox = dynamic_cast<TransparentMsgBox*>(box)) msgBox->msgBoxDisappear();
            },
            nullptr));
    if (!box) {
        SceneFlow::get().backKeyBusy = false;
        return;
    }
    addChild(box, kExitQuestionZOrder, kTagExitQuestion);
    box->msgBoxAppear(true, box->centredPosition());
}

void MainScene::BackToMainScene() {
    GameStorageManager* storage = GameStorageManager::getInstance();
    storage->setOfflineTime(static_cast<unsigned>(PlatformUtility::GetSystemUptime()));
    storage->SaveAllData();
    GameDataCollectMangager::getInstance()->SaveData();
    SceneFlow::get().backKeyBusy = false;
    engine::Director::getInstance()->end();
}
