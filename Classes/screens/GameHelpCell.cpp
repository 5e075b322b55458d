#include "screens/GameHelpCell.h"

#include <algorithm>

#include "engine/armature/Armature.h"
#include "engine/core/CreateHelper.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "net/ServerText.h"
#include "progress/GameStorageManager.h"
#include "progress/SpecialZombieScenes.h"
#include "screens/SceneArt.h"
#include "screens/ScreenKit.h"
#include "ui/MsgContentBoardProvider.h"
#include "ui/UiKit.h"
#include "zombie/Zombie.h"
#include "zombie/ZombieArt.h"

namespace {
// Passed along with each sprite request made here.
constexpr const char* kModule = "GameHelpCell";
constexpr const char* kNameFont = "UIElement/Font/Font_Board_Content.fnt";
// Ids of texts. The first is looked up with the scene names as its argument; the other three come
// from ScreenKit, and those for the duration and the worth are formats that take the record's
// value.
constexpr int kAppearsString = 202;
constexpr int kEverySceneString = 203;
constexpr int kLastsString = 204;
constexpr int kWorthString = 205;
// The board behind each entry.
constexpr int kBoardType = 4;
// The picture column on the left and the text column beside it.
constexpr float kPictureColumn = 130.0f;
// The square is centred in the 130 wide column, which leaves 9 on either side of the largest
// picture; the texts start at 136, 6 past the column.
constexpr float kPictureSide = 112.0f;
const engine::Color3B kNameInk(120, 60, 20);
const engine::Color3B kValueInk(170, 90, 0);
const engine::Color3B kTextInk(45, 45, 45);
constexpr float kTextSize = 18.0f;

// The sheet's portrait of a type, where the art has one.
const char* portraitKey(Zombie_Type type) {
    // The keys are parts of frame names and must match the sheet's spelling, which is not the
    // enum's in several cases (Theif gives "Thief", Bird gives "BIRD"). A type without a key
    // returns null and goes on to its walk armature.
    switch (type) {
        case Zombie_Type_Child:
            return "Child";
        case Zombie_Type_LuFei:
            return "LuFei";
        case Zombie_Type_MeiMei:
            return "MeiMei";
        case Zombie_Type_SkateBoard:
            return "SkateBoard";
        case Zombie_Type_Aunt:
            return "Aunt";
        case Zombie_Type_BigGuy:
            return "BigGuy";
        case Zombie_Type_Clown:
            return "Clown";
        case Zombie_Type_Giant:
            return "Giant";
        case Zombie_Type_Bird:
            return "BIRD";
        case Zombie_Type_Radio:
            return "Radio";
        case Zombie_Type_Apple:
            return "Apple";
        case Zombie_Type_SunFlower:
            return "SunFlower";
        case Zombie_Type_Theif:
            return "Thief";
        case Zombie_Type_DaLiShen:
            return "Dalishen";
        case Zombie_Type_GuLi:
            return "Guli";
        case Zombie_Type_HuiTaiLang:
            return "Huitailang";
        case Zombie_Type_VanTrel:
            return "Vantrel";
        case Zombie_Type_NanGua:
            return "Nangua";
        case Zombie_Type_WuLian:
            return "Wulian";
        case Zombie_Type_XueGuai:
            return "Xueguai";
        case Zombie_Type_XiXueGui:
            return "Xixuegui";
        default:
            return nullptr;
    }
}

// What each skill shows: the lock's aim, the double weapon for the two shooting skills, the frost
// for the lock screen, the bomb for the air strike; the first four on the skill bar's blue plate.
engine::Node* skillPicture(int kind) {
    // Indexed by kind minus 1, so the order of the names is the order of kinds 1 to 4.
    static const char* const pictures[] = {"Aim_1.png", "doubelWeapon_1.png", "doubelWeapon_3.png",
                                           "frozen6.png"};
    // Kind 5 has to leave here: it has no plate, and the clamp below would give it the picture of
    // kind 4.
    if (kind == 5) return UiKit::sprite("zadan.png", kModule);
    engine::Sprite* plate = UiKit::sprite("SkillIconBlue.png", kModule);
    if (!plate) return nullptr;
    // The clamp keeps the index inside the table: kind 0 shows the first picture, kind 7 the
    // fourth. If the picture can't be had, the bare plate is still returned.
    if (engine::Sprite* picture = UiKit::sprite(pictures[std::clamp(kind, 1, 4) - 1], kModule)) {
        const engine::Size size = plate->getContentSize();
        const engine::Size own = picture->getContentSize();
        // The smaller of the two ratios keeps the whole picture within 62% of the plate. On a
        // plate of 100 by 100, a picture of 100 by 80 gets min(0.62, 0.775) = 0.62. The floor of 1
        // avoids a division by zero for an empty size.
        picture->setScale(std::min(size.width * 0.62f / std::max(1.0f, own.width),
                                   size.height * 0.62f / std::max(1.0f, own.height)));
        picture->setPosition(size.width / 2, size.height / 2);
        plate->addChild(picture, 1);
    }
    return plate;
}

// Two texts as one paragraph, so that a boss's lines and its scenes fit the row.
std::string joined(const std::string& first, const std::string& second) {
    // With one text empty the sum is just the other one, with no stray space; with both empty it
    // is empty, and build skips the line.
    if (first.empty() || second.empty()) return first + second;
    return first + " " + second;
}

// Scales `node` to fit a square of `side` points and centres it on `centre` (by its box).
void fitInto(engine::Node* node, float side, const engine::Vec2& centre) {
    const engine::Size size = node->getContentSize();
    // The longer side decides: 200 by 300 in a square of 112 gets 112 / 300, about 0.37. Small
    // pictures grow to 1.6 times at the most, so 50 by 40 stops there instead of reaching 2.24. An
    // empty node has its side taken as 1 and ends at 1.6 as well.
    const float scale = std::min(1.6f, side / std::max(1.0f, std::max(size.width, size.height)));
    node->setScale(scale);
    const engine::Vec2 anchor = node->getAnchorPoint();
    // Moves the position by the anchor's distance from the middle of the box. With anchor (0.5, 0)
    // and a scaled height of 100 the node is set 50 below the centre, so its box runs from 50
    // below to 50 above.
    node->setPosition(centre.x + (anchor.x - 0.5f) * size.width * scale,
                      centre.y + (anchor.y - 0.5f) * size.height * scale);
}
}  // namespace

engine::Node* GameHelpCell::zombiePicture(Zombie_Type type) {
    if (const char* key = portraitKey(type)) {
        const std::string frame = std::string("ZombieAllBody_") + key + ".png";
        // The cache is asked first, so a key whose frame isn't loaded falls through to the
        // armature instead of asking for a sprite that isn't there.
        if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
            return UiKit::sprite(frame, kModule);
    }
    const char* armatureName = Zombie::walkArmatureName(type);
    if (armatureName[0] != '\0') {
        if (engine::Armature* walker = engine::Armature::create(armatureName)) {
            walker->getAnimation()->playByIndex(0, -1);
            return walker;
        }
    }
    // An empty node stands in when there is neither portrait nor armature, so callers can scale
    // and add the result without a null check.
    return engine::Node::create();
}

std::string GameHelpCell::scenesLine(const std::string& sceneList) {
    const int count = static_cast<int>(GameStorageManager::getInstance()->getSceneCount());
    std::string names;
    // A list that covers every scene gets one phrase in place of a long row of names.
    if (SpecialZombieScenes::everyScene(sceneList)) {
        names = ScreenKit::text(kEverySceneString);
    } else {
        for (int scene : SpecialZombieScenes::scenes(sceneList, count)) {
            // The comma goes before a name unless it is the first, so two scenes give "A, B" and
            // one gives "A".
            if (!names.empty()) names += ", ";
            names += SceneArt::sceneName(scene);
        }
    }
    return ServerText::byId(kAppearsString, {names});
}

GameHelpCell* GameHelpCell::createNormalZombie(const NormalZombieInfo& info, float width) {
    const std::string worth =
        info.value > 0 ? ScreenKit::format(ScreenKit::text(kWorthString), info.value) : "";
    return engine::createWith<GameHelpCell>([&](GameHelpCell& cell) {
        return cell.build(width, UiKit::points(kNormalHeight), zombiePicture(info.type), info.name, worth,
                          {info.text});
    });
}

GameHelpCell* GameHelpCell::createSpecialZombie(const SpecialZombieInfo& info, float width) {
    const std::string worth =
        info.value > 0 ? ScreenKit::format(ScreenKit::text(kWorthString), info.value) : "";
    return engine::createWith<GameHelpCell>([&](GameHelpCell& cell) {
        return cell.build(width, UiKit::points(kSpecialHeight), zombiePicture(info.type), info.name, worth,
                          {joined(info.text1, info.text2), scenesLine(info.text3)});
    });
}

GameHelpCell* GameHelpCell::createSkill(const SkillIntrodutionInfo& info, float width) {
    const std::string lasts =
        info.value > 0 ? ScreenKit::format(ScreenKit::text(kLastsString), info.value) : "";
    return engine::createWith<GameHelpCell>([&](GameHelpCell& cell) {
        return cell.build(width, UiKit::points(kSkillHeight), skillPicture(info.skillKind), info.name, lasts,
                          {info.text});
    });
}

bool GameHelpCell::build(float width, float height, engine::Node* picture, const std::string& title,
                         const std::string& valueLine, const std::vector<std::string>& lines) {
    // Must come before children are added or the size is set.
    if (!engine::Node::init()) return false;
    title_ = title;
    // The texts are laid from the top of a row of the given height; a longer entry makes its row
    // taller instead of running past the board.
    engine::Node* texts = engine::Node::create();
    const float left = UiKit::points(kPictureColumn + 6);
    const float textWidth = width - left - UiKit::points(16);
    // The top of the texts is 0 and y falls below it as lines are added, so -y is the height used
    // so far.
    float y = 0;
    if (engine::LabelBMFont* name = ScreenKit::bmf(title, kNameFont, 0.9f)) {
        name->setAnchorPoint(engine::Vec2(0, 1));
        name->setColor(kNameInk);
        name->setPosition(engine::Vec2(left, y));
        texts->addChild(name, 2);
        // The value shares the name's line, anchored at its right end, and so doesn't move y.
        // Without a name label it isn't shown either.
        if (!valueLine.empty()) {
            if (engine::LabelTTF* value = ScreenKit::ttf(valueLine, 20, kValueInk)) {
                value->setAnchorPoint(engine::Vec2(1, 1));
                value->setPosition(engine::Vec2(width - UiKit::points(16), y - UiKit::points(2)));
                texts->addChild(value, 2);
            }
        }
        // The label's content size is unscaled, so the scale is applied by hand to find the height
        // it really takes.
        y -= name->getContentSize().height * name->getScale() + UiKit::points(4);
    }
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        engine::LabelTTF* text = ScreenKit::ttf(line, kTextSize, kTextInk);
        if (!text) continue;
        // A height of 0 leaves the label free to grow downwards while it wraps at textWidth; its
        // content size then tells how far y must move.
        text->setDimensions(engine::Size(textWidth, 0));
        text->setHorizontalAlignment(engine::TextHAlignment::LEFT);
        text->setAnchorPoint(engine::Vec2(0, 1));
        text->setPosition(engine::Vec2(left, y));
        texts->addChild(text, 2);
        y -= text->getContentSize().height + UiKit::points(2);
    }
    const float margin = UiKit::points(14);
    // The given height is a minimum. In points, texts 108 high need 14 + 108 + 14 = 136 and stay
    // in a row of 140; texts 144 high make it 172.
    height = std::max(height, margin - y + margin);
    setContentSize(engine::Size(width, height));
    // Puts the texts' zero line one margin below the top edge, which is why it waits for the final
    // height.
    texts->setPosition(engine::Vec2(0, height - margin));
    addChild(texts, 2);
    // The board is made for the final size and lies at order 0, under the picture at 1 and the
    // texts at 2. Without a board the row still stands.
    if (engine::Scale9Sprite* board =
            MsgContentBoardProvider::getInstance()->getMsgBoard(kBoardType, engine::Size(width, height))) {
        board->setAnchorPoint(engine::Vec2::ZERO);
        board->setPosition(engine::Vec2::ZERO);
        addChild(board, 0);
    }
    if (picture) {
        fitInto(picture, UiKit::points(kPictureSide),
                engine::Vec2(UiKit::points(kPictureColumn) / 2, height / 2));
        addChild(picture, 1);
    }
    return true;
}
