// Server text on its way to the side windows' labels: the announcement, the suggestion mailbox
// (suggestions, replies, dates), the player's reward keys and the redeem and referral replies. The
// first byte picks the reply; the rest is the reply body as the transport hands it over (or, for
// the last pick, a text given straight to the label guard). The reply goes through its handler into
// the window that shows it, built with the packaged art; then every label of the window must stay
// inside its width and a texture a renderer takes, and the guard's text must be clean.

#include <iterator>
#include <memory>

#include "FuzzSupport.h"
#include "app/FitScene.h"
#include "app/LoginGates.h"
#include "app/SceneFlow.h"
#include "app/TextCoding.h"
#include "app/UITouchDispatcher.h"
#include "client/PackageArt.h"
#include "data/GameStringManager.h"
#include "data/Kest.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Renderer.h"
#include "engine/services/HttpClient.h"
#include "net/ClientNet.h"
#include "net/PHPProtocolMgr.h"
#include "net/SuggestionFeedBack.h"
#include "platform/common/HostBridge.h"
#include "platform/common/PlatformUtility.h"
#include "progress/GameStorageManager.h"
#include "screens/DisplayText.h"
#include "screens/ExchangeCodeLayer.h"
#include "screens/GivingFeedback.h"
#include "screens/HistorySuggestionList.h"
#include "screens/InteractionMission.h"
#include "screens/LookOverSuggestion.h"
#include "screens/NewsCenter.h"
#include "support/GameSingletons.h"

namespace {

// The largest label texture any renderer of the game takes, in pixels.
constexpr float kLargestTexture = 4096.0f;

struct World {
    std::filesystem::path root;
    std::unique_ptr<GameStorageManager> storage;
    std::unique_ptr<engine::Renderer> renderer;
    engine::Scene* scene = nullptr;
};

World& world() {
    static World w;
    return w;
}

void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(engine::Director::FIXED_STEP);
}

// Every label below `node` keeps to its wrap width and to a texture size a renderer takes.
void checkLabels(const engine::Node* node) {
    if (auto* label = dynamic_cast<const engine::LabelTTF*>(node)) {
        const engine::Size size = label->getContentSize();
        const engine::Size& box = label->getDimensions();
        if (box.width > 0 && size.width > box.width + 1.0f) __builtin_trap();
        if (size.width > kLargestTexture || size.height > kLargestTexture) __builtin_trap();
    }
    for (const engine::Node* child : node->getChildren()) checkLabels(child);
}

void open(WindowsA* window) {
    if (!window) return;
    world().scene->addChild(window, 10);
    frames(2);
    checkLabels(window);
}

void checkClean(const std::string& raw) {
    const std::string text = DisplayText::clean(raw);
    if (WStrToUtf8(Utf8toWStr(text)) != text) __builtin_trap();  // not valid UTF-8
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\n') || c == 0x7F) __builtin_trap();
    if (DisplayText::length(text) > DisplayText::kLongestPage + 3) __builtin_trap();
    std::size_t total = 0;
    for (const std::string& piece : DisplayText::pieces(text)) {
        if (DisplayText::length(piece) > DisplayText::kLabelChars) __builtin_trap();
        total += piece.size();
    }
    if (total > text.size()) __builtin_trap();
}

// Every input starts as a new start of the game would: the singletons' state put back (the loaded
// package art, texts and search paths kept), a fresh running scene and the touch router on it.
void resetClient() {
    testsupport::resetGameSingletons(testsupport::Keep::Content);
    World& w = world();
    auto* director = engine::Director::getInstance();
    director->setDesignResolutionSize(1024, 768);
    director->setFrameRenderer(w.renderer.get());
    UITouchDispatcher::getInstance()->init();
    if (w.scene) w.scene->release();
    w.scene = engine::Scene::create();
    w.scene->retain();
    director->runWithScene(w.scene);
    frames(1);
    PHPProtocolMgr::getInstance()->setServerRoot("http://127.0.0.1:1/");
    ClientNet* net = ClientNet::getInstance();
    net->setStorage(world().storage.get());
    SceneFlow::get().sceneState = ClientNet::SceneTagMain;
    LoginGates::get().netUsable = true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLogs();
    World& w = world();
    w.root = fuzzsupport::scratchFolder("ServerTextFuzzer");
    auto* files = engine::FileUtils::getInstance();
    files->setSearchPaths({ZOMBIES_RESOURCES_DIR});
    files->setWritablePath((w.root / "writable").string() + "/");
    Kest::installResourceFilter();
    engine::Director::getInstance()->setDesignResolutionSize(1024, 768);
    w.renderer = engine::Renderer::createOffscreen(64, 48, engine::RenderBackend::Software);
    FitScene::instance()->setDesgin(1024, 768);
    FitScene::instance()->setFactor(1024, 768);
    if (!PackageArt::loadAll()) __builtin_trap();  // no package: build the resources target
    GameStringManager::getInstance()->init();
    PlatformUtility::setHostBridge(std::make_unique<HostBridge>());
    w.storage = std::make_unique<GameStorageManager>();
    w.storage->setSaveFolder((w.root / "writable").string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    resetClient();
    const std::string body = fuzzsupport::text(data + 1, size - 1);
    PHPProtocolMgr* protocol = PHPProtocolMgr::getInstance();
    switch (data[0] % 6) {
        case 0:  // the announcement, in the news
            protocol->OnResponse(PHPProtocolMgr::MsgAnnounces, body);
            open(NewsCenter::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO));
            break;
        case 1:  // the mailbox: the history and its first record whole
            protocol->OnResponse(PHPProtocolMgr::MsgQueryFeedBack, body);
            open(HistorySuggestionList::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO));
            if (!globalVecSuggestionFeedBack.empty())
                open(LookOverSuggestion::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO,
                                                globalVecSuggestionFeedBack[0].suggestion,
                                                globalVecSuggestionFeedBack[0].reply));
            break;
        case 2:  // the player's reward keys, in the share mission
            protocol->OnResponse(PHPProtocolMgr::MsgRewardKeyGive, body);
            open(InteractionMission::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO));
            break;
        case 3: {  // a redeem reply over the exchange window
            ExchangeCodeLayer* window =
                ExchangeCodeLayer::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO);
            open(window);
            protocol->OnResponse(PHPProtocolMgr::MsgRewardKeyGet, body);
            frames(2);
            if (window) checkLabels(window);
            break;
        }
        case 4: {  // the referral check and collect replies in the giving-feedback window
            GivingFeedback* window = GivingFeedback::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO);
            open(window);
            protocol->OnResponse(PHPProtocolMgr::MsgCheckRewardGiveGet, body);
            frames(2);
            protocol->OnResponse(PHPProtocolMgr::MsgRewardKeyGiverGet, body);
            frames(2);
            if (window) checkLabels(window);
            break;
        }
        default:
            checkClean(body);
            break;
    }
    world().scene->removeAllChildren();
    frames(1);
    engine::HttpClient::destroyInstance();
    fuzzsupport::drainPool();
    return 0;
}
