#include "battle/GameDataCollectLayer.h"

#include <algorithm>

#include "data/GameStringManager.h"
#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"
#include "progress/GameDataCollectMangager.h"
#include "ui/MsgContentBoardProvider.h"
#include "ui/UiKit.h"

using namespace engine;

namespace {

constexpr const char* kFont = "DFPBuDingW12-GB";
constexpr int kBoardTag = 100;
constexpr float kBoardWidth = 760.0f;
constexpr float kRowHeight = 34.0f;
// The battle's HUD the board keeps clear of: the level bar, edge boxes and queue banner along the
// top, the weapon box along the bottom (pixels at content scale 1).
constexpr float kHudTop = 200.0f;
constexpr float kHudBottom = 120.0f;
// How far the close button stands out above the board's top edge.
constexpr float kCloseOverhang = 22.0f;

// A zero or negative factor falls back to 1, since callers divide by the result. With a factor of
// 2 the 760 wide board becomes 380 points.
float s() {
    const float factor = Director::getInstance()->getContentScaleFactor();
    return factor > 0 ? factor : 1.0f;
}

std::string number(int value) {
    return std::to_string(value);
}

}  // namespace

bool GameDataCollectLayer::init() {
    if (!GameLayerBase::init()) return false;
    setContentSize(UiKit::designSize());
    setThrough(false);  // while shown, taps beside the board stay in the window
    return createGameDataCollectLayer();
}

bool GameDataCollectLayer::createGameDataCollectLayer() {
    const Size design = UiKit::designSize();
    const float k = s();
    const float boardHeight = (kRowHeight * kRowCount + 64.0f) / k;
    const float boardWidth = kBoardWidth / k;
    // Centred in the band between the HUD's top and bottom rows, the close button included.
    const float bandBottom = kHudBottom / k;
    const float bandTop = design.height - (kHudTop + kCloseOverhang) / k;
    const Vec2 centre(design.width / 2, (bandBottom + bandTop) / 2);
    const float left = centre.x - boardWidth / 2;
    const float top = centre.y + boardHeight / 2;

    if (Scale9Sprite* board = MsgContentBoardProvider::getInstance()->getMsgBoard(
            MsgBoxBoard_C, Size(boardWidth, boardHeight))) {
        board->setPosition(centre);
        addChild(board, 0, kBoardTag);
    }
    // The dark mask over the battle behind the board, as behind the battle's other windows.
    if (Sprite* mask = UiKit::sprite("MaskLayer.png", "GameDataCollectLayer")) {
        mask->setScaleX(design.width / std::max(1.0f, mask->getContentSize().width));
        mask->setScaleY(design.height / std::max(1.0f, mask->getContentSize().height));
        mask->setPosition(Vec2(design.width / 2, design.height / 2));
        addChild(mask, -1);
    }

    // Without its picture the button is an invisible square: the window can always be closed.
    auto closeSprite = [] {
        Sprite* sprite = UiKit::sprite("WindowCloseMenuNormal.png", "GameDataCollectLayer");
        if (sprite == nullptr) {
            sprite = Sprite::create();
            sprite->setContentSize(Size(60.0f / s(), 60.0f / s()));
        }
        return sprite;
    };
    Sprite* normal = closeSprite();
    Sprite* pressed = closeSprite();
    {
        pressed->setColor(Color3B(180, 180, 180));
        auto* close = MenuItemSprite::create(normal, pressed, [this](Ref*) {
            SoundManager::getInstance()->PlaySoundEffect(Effect_DialogBoxClose, false);
            hideGameDataCollectLayer();
        });
        close->setName("stats.close");
        Menu* menu = Menu::create(close, nullptr);
        menu->setPosition(Vec2(left + boardWidth - 10.0f / k, top - 10.0f / k));
        addChild(menu, 2, kCloseMenuTag);
    }

    GameDataCollectMangager* stats = GameDataCollectMangager::getInstance();
    const std::string values[kRowCount] = {
        number(stats->getStartGold()),           number(stats->getStartCrystall()),
        number(stats->getConsumeGold()),         number(stats->getGainGold()),
        number(stats->getConsumeBullets()),      number(stats->getFireCount()),
        number(stats->getDeadZombieCount()),     stats->getStartTimeText(),
        number(stats->getRememberedOnlineTime())};
    const float fontSize = 28.0f / k;
    for (int i = 0; i < kRowCount; ++i) {
        const float y = top - (32.0f + kRowHeight * static_cast<float>(i) + kRowHeight / 2) / k;
        const char* text = GameStringManager::getInstance()->getStringByID(kRows[i].captionId);
        if (LabelTTF* caption = LabelTTF::create(text != nullptr ? text : "", kFont, fontSize)) {
            caption->setAnchorPoint(Vec2(0, 0.5f));
            caption->setPosition(Vec2(left + 50.0f / k, y));
            caption->setColor(Color3B(90, 50, 10));
            addChild(caption, 1, kRows[i].captionTag);
        }
        if (LabelTTF* value = LabelTTF::create(values[i], kFont, fontSize)) {
            value->setAnchorPoint(Vec2(1.0f, 0.5f));
            value->setPosition(Vec2(left + boardWidth - 50.0f / k, y));
            value->setColor(Color3B(30, 90, 20));
            addChild(value, 1, kRows[i].valueTag);
        }
    }
    return true;
}

void GameDataCollectLayer::setValue(int tag, const std::string& text) {
    // A missing tag, or a node that is not a label, gives null from the cast and the text is
    // dropped silently.
    if (auto* label = dynamic_cast<LabelTTF*>(getChildByTag(tag))) label->setString(text);
}

std::string GameDataCollectLayer::valueText(int tag) const {
    auto* label = dynamic_cast<LabelTTF*>(getChildByTag(tag));
    return label != nullptr ? label->getString() : std::string();
}

void GameDataCollectLayer::showGameDataCollectLayer() {
    GameDataCollectMangager* stats = GameDataCollectMangager::getInstance();
    // Tags 2, 4 and 17 (start gold, start crystals, start time) are left out: they keep what was
    // written at building.
    setValue(7, number(stats->getConsumeGold()));
    setValue(9, number(stats->getGainGold()));
    setValue(11, number(stats->getConsumeBullets()));
    setValue(13, number(stats->getFireCount()));
    setValue(15, number(stats->getDeadZombieCount()));
    setValue(19, number(stats->getOnlineTime()));
    setVisible(true);
}

void GameDataCollectLayer::hideGameDataCollectLayer() {
    setVisible(false);
}

std::vector<std::string> GameDataCollectLayer::inspectTexts() const {
    return UiKit::collectTexts(this);
}
