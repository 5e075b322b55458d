#include "battle/DailyMissionTableData.h"

#include "battle/MissionLayer.h"
#include "data/GameStringManager.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Node.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Sprite.h"
#include "ui/UiKit.h"

using namespace engine;

namespace {

constexpr int kAllDoneStringId = 192;
constexpr int kRewardCaptionId = 132;
constexpr int kCoinsCaptionId = 133;
constexpr int kMissionTitleId = 188;
constexpr const char* kFont = "DFPBuDingW12-GB";

// A missing string becomes empty text, because a std::string must not be built from null.
std::string text(int id) {
    const char* t = GameStringManager::getInstance()->getStringByID(id);
    return t != nullptr ? t : "";
}

// Text is centred vertically on y. With anchorX 0 it starts at x and grows to the right; with 1 it
// ends at x, which keeps right-aligned texts inside the cell whatever their length.
LabelTTF* label(const std::string& content, float size, Color3B color, float x, float y,
                float anchorX = 0.0f) {
    LabelTTF* l = LabelTTF::create(content, kFont, UiKit::points(size));
    if (l == nullptr) return nullptr;
    l->setColor(color);
    l->setAnchorPoint(Vec2(anchorX, 0.5f));
    l->setPosition(Vec2(x, y));
    return l;
}

}  // namespace

DailyMissionTableData* DailyMissionTableData::create(const Values& values) {
    return engine::createWith<DailyMissionTableData>([&](DailyMissionTableData& data) {
        data.values_ = values;
        return data.init();
    });
}

std::string DailyMissionTableData::killText() const {
    return std::to_string(values_.kills) + "/" + std::to_string(values_.count);
}

Node* DailyMissionTableData::getItem(const Size& cell) {
    Node* row = Node::create();
    row->setContentSize(cell);
    row->setAnchorPoint(Vec2(0.5f, 0.5f));
    const float mid = cell.height / 2;
    const Color3B brown(90, 50, 10);
    const Color3B green(30, 110, 20);

    if (Sprite* icon =
            UiKit::sprite("UIElement/SceneImage/SceneMenuIcon_" + std::to_string(values_.sceneId) + ".png",
                          "DailyMissionTableData")) {
        const float h = icon->getContentSize().height;
        // Scales the icon to 85% of the cell height: a picture 170 high in a cell of 100 gets 0.5.
        // The height test avoids a division by zero.
        if (h > 0) icon->setScale(cell.height * 0.85f / h);
        icon->setPosition(Vec2(UiKit::points(50), mid));
        row->addChild(icon);
    }
    if (LabelTTF* name = label(values_.sceneName, 22, brown, UiKit::points(100), mid + UiKit::points(12)))
        row->addChild(name);
    // Ring 0 means no open mission, so the other mission fields hold nothing to show and the row
    // ends here.
    if (values_.ring == 0) {
        if (LabelTTF* done =
                label(text(kAllDoneStringId), 24, green, cell.width - UiKit::points(30), mid, 1.0f))
            row->addChild(done);
        return row;
    }
    std::string title = text(kMissionTitleId);
    // Only the first marker is replaced by the ring number; a text without one is shown unchanged.
    if (const auto at = title.find("%d"); at != std::string::npos)
        title.replace(at, 2, std::to_string(values_.ring));
    if (LabelTTF* number = label(title, 20, brown, UiKit::points(100), mid - UiKit::points(16)))
        row->addChild(number);

    const char* head = MissionLayer::headPicture(values_.targetType);
    // An empty path means there is no head for this target type, so no sprite is asked for.
    if (*head != '\0')
        if (Sprite* picture = UiKit::sprite(head, "DailyMissionTableData")) {
            picture->setScale(0.8f);
            picture->setPosition(Vec2(cell.width * 0.50f, mid));
            row->addChild(picture);
        }
    // Starts 32 points right of the head's centre, so its place does not depend on whether a head
    // was drawn.
    if (LabelTTF* kills = label(killText(), 24, brown, cell.width * 0.50f + UiKit::points(32), mid))
        row->addChild(kills);
    const std::string reward =
        text(kRewardCaptionId) + " " + std::to_string(values_.reward) + " " + text(kCoinsCaptionId);
    if (LabelTTF* pay = label(reward, 20, green, cell.width - UiKit::points(30), mid, 1.0f))
        row->addChild(pay);
    return row;
}
