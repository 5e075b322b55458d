#include "ui/WindowsA.h"

#include <algorithm>

#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"
#include "ui/GameBaseDataSource.h"
#include "ui/MsgContentBoardProvider.h"
#include "ui/UiKit.h"
#include "ui/WindowsAHorizontalTableContainer.h"
#include "ui/WindowsAHorizontalTableLayer.h"
#include "ui/WindowsAVerticalTableLayer.h"

namespace {
constexpr const char* kModule = "WindowsA";
constexpr const char* kTitleFont = "UIElement/Font/Font_Title.fnt";
constexpr float kSlideSeconds = 0.7f;
constexpr float kGrowSeconds = 0.4f;
constexpr float kScaleSeconds = 0.3f;
// Shared by the slide out and the slide back, so that starting one stops the other instead of both
// moving the window at once.
constexpr int kMoveActionTag = 0x5a11;

// The menu takes the size of its item, so callers can place it as if it were the button. A null
// item gives a null menu.
engine::Menu* singleItemMenu(engine::MenuItem* item) {
    if (item == nullptr) return nullptr;
    engine::Menu* menu = engine::Menu::create(item);
    if (menu != nullptr) menu->setContentSize(item->getContentSize());
    return menu;
}
}  // namespace

thread_local int WindowsA::nMovingCount = 0;

WindowsA::WindowsA() : boxSpacing(UiKit::points(20)) {
    if (engine::Sprite* box = UiKit::sprite("WindowMenuContentBigBox.png", kModule)) {
        // The sprite is made only to be measured; the reference lets go of it at the end of the
        // block. When the picture is missing, the size keeps its initial value.
        engine::RefPtr<engine::Sprite> keep(box);
        menuContentBigBoxSize = box->getContentSize();
    }
}

WindowsA::~WindowsA() = default;

// ---- builders ------------------------------------------------------------------------------------

void WindowsA::commonBuilderSetup(int actType, const engine::Vec2& point, bool through) {
    // Kept for closeWindow, which has no button click to tell it the closing style.
    actType_ = actType;
    openingPoint = point;
    setThrough(through);
}

// Maps a style to its closing handler; an unknown style closes by scaling. The lambdas hold a bare
// this, so they must not be called once the window is gone.
engine::MenuItem::Callback WindowsA::closeHandlerFor(int actType) {
    switch (actType) {
        case ActType_Moving:
            return [this](engine::Ref* sender) { clickCloseWindowAndAwayFromTheScreenWithMoving(sender); };
        case ActType_MovingAndScaling:
            return [this](engine::Ref* sender) { clickCloseWindowWithMovingAndScaling(sender); };
        case ActType_ScalingAndRotating:
            return [this](engine::Ref* sender) { clickCloseWindowWithScalingAndRotating(sender); };
        case ActType_Scaling:
        default:
            return [this](engine::Ref* sender) { clickCloseWindowWithScaling(sender); };
    }
}

// Needs the content size and windowKind already set, so the builders call it as their last step.
bool WindowsA::addCloseButton(int actType) {
    engine::Sprite* normal = UiKit::sprite("WindowCloseMenuNormal.png", kModule);
    engine::Sprite* selected = UiKit::sprite("WindowCloseMenuNormal.png", kModule);
    if (normal == nullptr || selected == nullptr) return false;
    // Both states use the same picture; the pressed one is darkened to 200/255, about 78 percent
    // of its brightness.
    selected->setColor(engine::Color3B(200, 200, 200));
    auto* item = engine::MenuItemSprite::create(normal, selected, closeHandlerFor(actType));
    if (item == nullptr) return false;
    item->setName("window.close");
    engine::Menu* menu = singleItemMenu(item);
    if (menu == nullptr) return false;
    const engine::Size size = getContentSize();
    const engine::Size m = item->getContentSize();
    if (windowKind == Kind_New) {
        // Half a button in from the top right corner: with a window 864 wide and a button 60 wide,
        // the centre is at x = 834.
        menu->setPosition(size.width - m.width / 2, size.height - m.height / 2);
    } else if (windowKind == Kind_Big) {
        // These numbers repeat the board size and offset in windowsUniversalInitBig and have to
        // change together with them. At scale factor 1 the window is 774 by 613, so the board's
        // right edge is 387 + 26 + 340 = 753 and its top 306.5 - 10 + 290 = 586.5. A button 60 by
        // 60 then lands at (749, 566.5).
        const engine::Size board(UiKit::points(680), UiKit::points(580));
        const float boardRight = size.width / 2 + UiKit::points(26) + board.width / 2;
        const float boardTop = size.height / 2 - UiKit::points(10) + board.height / 2;
        menu->setPosition(boardRight - m.width / 2 + UiKit::points(26),
                          boardTop - m.height / 2 + UiKit::points(10));
    } else {
        // Only a quarter of the button's size in from the corner, so the button overhangs the
        // window: with a width of 738 and a button of 60, the centre is at 723 and the right edge
        // at 753.
        menu->setPosition(size.width - m.width / 4, size.height - m.height / 4);
    }
    // closeWindow finds the button again through this tag.
    addChild(menu, 1, kCloseMenuTag);
    return true;
}

// Puts the plate and the title side by side as children of the window, so both positions are in
// window coordinates and the plate's anchor does not shift the title. A null titleNode leaves a
// bare plate.
bool WindowsA::addTitlePlate(engine::Node* titleNode, const char* plateName, const engine::Vec2& anchor,
                             const engine::Vec2& position, int plateZ, int titleZ, float titleScale,
                             const engine::Vec2& titlePosition) {
    engine::Sprite* plate = UiKit::sprite(plateName, kModule);
    if (plate == nullptr) return false;
    plate->setAnchorPoint(anchor);
    plate->setPosition(position);
    addChild(plate, plateZ, kTitleTag);
    if (titleNode != nullptr) {
        titleNode->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        // Multiplied, not set, so a scale the caller gave the title survives: 0.9 with a
        // titleScale of 0.8 gives 0.72.
        titleNode->setScale(titleNode->getScale() * titleScale);
        titleNode->setPosition(titlePosition);
        // A node can have only one parent, so it leaves the old one first. Passing false keeps its
        // running actions and schedules.
        if (titleNode->getParent() != nullptr) titleNode->removeFromParentAndCleanup(false);
        addChild(titleNode, titleZ);
    }
    return true;
}

// Uses a fixed size, while the overload taking a text takes the size of the background picture.
// False may come after children were already added, so a failed window is half built and should be
// dropped, not built again.
bool WindowsA::windowsUniversalInitNormal(int actType, bool closeButton, bool title, engine::Node* titleNode,
                                          const engine::Vec2& point, bool through) {
    if (title && titleNode == nullptr) {
        engine::log(engine::LogLevel::Warn, kModule, "a window with a title needs a title node");
        return false;
    }
    windowKind = Kind_Normal;
    setContentSize(engine::Size(UiKit::points(738), UiKit::points(426)));
    engine::Sprite* background = UiKit::sprite("UIElement/UIpng/WindowContentBox.png", kModule);
    if (background == nullptr) return false;
    const engine::Size size = getContentSize();
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background, 0);
    commonBuilderSetup(actType, point, through);
    if (title) {
        // A throwaway plate, needed for its height before the real one can be placed.
        engine::RefPtr<engine::Sprite> probe = UiKit::sprite("WindowTitleBox.png", kModule);
        if (!probe) return false;
        // Puts the plate's bottom edge 49 points below the window's top. With a height of 426 and
        // a plate 80 high, the centre is at 426 - 49 + 40 = 417 and the bottom edge at 377; the
        // title goes 18 higher, to 435.
        const engine::Vec2 platePos(size.width / 2,
                                    size.height - UiKit::points(49) + probe->getContentSize().height / 2);
        if (!addTitlePlate(titleNode, "WindowTitleBox.png", engine::Vec2::ANCHOR_MIDDLE, platePos, 1, 2, 1.0f,
                           platePos + engine::Vec2(0, UiKit::points(18))))
            return false;
    }
    // A window that asks for no close button counts as a success here.
    return !closeButton || addCloseButton(actType);
}

// Makes its own title label from the text. An empty text leaves out both title and plate and still
// succeeds, where the node overload refuses a missing title.
bool WindowsA::windowsUniversalInitNormal(int actType, bool closeButton, bool title,
                                          const std::string& titleText, bool through,
                                          const engine::Vec2& point) {
    windowKind = Kind_Normal;
    engine::Sprite* background = UiKit::sprite("UIElement/UIpng/WindowContentBox.png", kModule);
    if (background == nullptr) return false;
    setContentSize(background->getContentSize());
    const engine::Size size = getContentSize();
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background, 0);
    commonBuilderSetup(actType, point, through);
    if (title && !titleText.empty()) {
        // No wrapping width: a title is one line.
        engine::LabelBMFont* label = engine::LabelBMFont::create(titleText, kTitleFont);
        if (label == nullptr) return false;
        engine::RefPtr<engine::Sprite> probe = UiKit::sprite("WindowTitleBox.png", kModule);
        if (!probe) return false;
        // The title may fill 86 percent of the plate. A label is only ever shrunk: on a plate 300
        // wide the limit is 258, so a label of 400 gets the scale 0.645 and one of 200 stays as it
        // is.
        const float plateWidth = probe->getContentSize().width * 0.86f;
        if (label->getContentSize().width > plateWidth)
            label->setScale(plateWidth / label->getContentSize().width);
        const engine::Vec2 platePos(size.width / 2,
                                    size.height - UiKit::points(49) + probe->getContentSize().height / 2);
        if (!addTitlePlate(label, "WindowTitleBox.png", engine::Vec2::ANCHOR_MIDDLE, platePos, 1, 2, 1.0f,
                           platePos + engine::Vec2(0, UiKit::points(18))))
            return false;
    }
    return !closeButton || addCloseButton(actType);
}

// Has no title. The board is smaller than the window and sits off its centre, 26 points right and
// 10 down; addCloseButton works out the board's corner from the same figures.
bool WindowsA::windowsUniversalInitBig(int actType, bool closeButton, bool through,
                                       const engine::Vec2& point) {
    windowKind = Kind_Big;
    setContentSize(engine::Size(UiKit::points(774), UiKit::points(613)));
    engine::Scale9Sprite* board = MsgContentBoardProvider::getInstance()->getMsgBoard(
        MsgBoxBoard_C, engine::Size(UiKit::points(680), UiKit::points(580)));
    if (board == nullptr) return false;
    const engine::Size size = getContentSize();
    board->setPosition(size.width / 2 + UiKit::points(26), size.height / 2 - UiKit::points(10));
    addChild(board, 0);
    commonBuilderSetup(actType, point, through);
    return !closeButton || addCloseButton(actType);
}

// The window is larger than its board, 864 by 500 around 830 by 440, which leaves a margin of 17
// points at the sides and 30 above and below.
bool WindowsA::windowsUniversalInitNew(int actType, bool closeButton, bool title, engine::Node* titleNode,
                                       bool through, const engine::Vec2& point) {
    if (title && titleNode == nullptr) {
        engine::log(engine::LogLevel::Warn, kModule, "a window with a title needs a title node");
        return false;
    }
    windowKind = Kind_New;
    setContentSize(engine::Size(UiKit::points(864), UiKit::points(500)));
    const engine::Size boardSize(UiKit::points(830), UiKit::points(440));
    engine::Scale9Sprite* board =
        MsgContentBoardProvider::getInstance()->getMsgBoard(MsgBoxBoard_F, boardSize);
    if (board == nullptr) return false;
    const engine::Size size = getContentSize();
    board->setPosition(size.width / 2, size.height / 2);
    addChild(board, 0);
    commonBuilderSetup(actType, point, through);
    if (title) {
        // At scale factor 1 this is y = 250 + 220 + 36.5 = 506.5, just above the window's top edge
        // of 500. The anchor puts the point at 62 percent of the plate's height there, and the
        // title is centred on the same spot at 0.8 of its scale.
        const engine::Vec2 platePos(size.width / 2,
                                    size.height / 2 + boardSize.height / 2 + UiKit::points(36.5f));
        if (!addTitlePlate(titleNode, "WindowsNewTitleBox.png", engine::Vec2(0.5f, 0.62f), platePos, 2, 3,
                           0.8f, platePos))
            return false;
    }
    return !closeButton || addCloseButton(actType);
}

// ---- button row ----------------------------------------------------------------------------------

engine::Menu* WindowsA::makeBottomMenu(engine::Node* face, engine::MenuItem::Callback selector, int index) {
    // No pressed picture is given, so the face serves for both states. The index in the name
    // counts from 1.
    auto* item = engine::MenuItemSprite::create(face, nullptr, std::move(selector));
    if (item == nullptr) return nullptr;
    item->setName("window.button." + std::to_string(index));
    return singleItemMenu(item);
}

bool WindowsA::windowsMenuBoxes(int count, engine::MenuItem::Callback selector1, engine::Node* image1,
                                engine::MenuItem::Callback selector2, engine::Node* image2) {
    if (count != 1 && count != 2) {
        engine::log(engine::LogLevel::Warn, kModule, "a button row holds 1 or 2 buttons, not %d", count);
        return false;
    }
    if (!selector1 || image1 == nullptr || (count == 2 && (!selector2 || image2 == nullptr))) {
        engine::log(engine::LogLevel::Warn, kModule, "every button of the row needs a handler and a picture");
        return false;
    }
    const engine::Size size = getContentSize();
    engine::Node* images[2] = {image1, image2};
    engine::MenuItem::Callback selectors[2] = {std::move(selector1), std::move(selector2)};
    for (int i = 0; i < count; ++i) {
        engine::Sprite* plate = UiKit::sprite("WindowButtonBox.png", kModule);
        if (plate == nullptr) return false;
        const float x =
            count == 1 ? size.width / 2 : size.width / 2 + (i == 0 ? -1.0f : 1.0f) * UiKit::points(170);
        const float y = UiKit::points(30) - plate->getContentSize().height / 2;
        plate->setPosition(x, y);
        addChild(plate, 1);
        if (images[i]->getParent() != nullptr) images[i]->removeFromParentAndCleanup(false);
        engine::Menu* menu = makeBottomMenu(images[i], std::move(selectors[i]), i + 1);
        if (menu == nullptr) return false;
        // The word is the button: it shrinks about its centre onto its plate.
        for (engine::Node* item : menu->getChildren())
            UiKit::fitOnPlate(item, plate->getContentSize().width, 24.0f);
        menu->setPosition(x, count == 2 && i == 0 ? y - UiKit::points(5) : y);
        addChild(menu, 2);
    }
    return true;
}

// Turns the texts into labels and hands over to the node overload, which does the checking. Only a
// count of 2 makes a second label; a count such as 3 passes through here and is refused there.
bool WindowsA::windowsMenuBoxes(int count, engine::MenuItem::Callback selector1, const std::string& text1,
                                engine::MenuItem::Callback selector2, const std::string& text2) {
    engine::LabelBMFont* label1 = engine::LabelBMFont::create(text1, kTitleFont);
    engine::LabelBMFont* label2 = count == 2 ? engine::LabelBMFont::create(text2, kTitleFont) : nullptr;
    if (label1 == nullptr || (count == 2 && label2 == nullptr)) return false;
    return windowsMenuBoxes(count, std::move(selector1), label1, std::move(selector2), label2);
}

// Differs from windowsMenuBoxes in that the plate belongs to the button, so a click on the plate
// counts as well. The same checks run before anything is added.
bool WindowsA::windowsMenuNewBoxes(int count, engine::MenuItem::Callback selector1, engine::Node* node1,
                                   engine::MenuItem::Callback selector2, engine::Node* node2) {
    if (count != 1 && count != 2) {
        engine::log(engine::LogLevel::Warn, kModule, "a button row holds 1 or 2 buttons, not %d", count);
        return false;
    }
    if (!selector1 || node1 == nullptr || (count == 2 && (!selector2 || node2 == nullptr))) {
        engine::log(engine::LogLevel::Warn, kModule, "every button of the row needs a handler and a picture");
        return false;
    }
    const engine::Size size = getContentSize();
    engine::Node* nodes[2] = {node1, node2};
    engine::MenuItem::Callback selectors[2] = {std::move(selector1), std::move(selector2)};
    // A single button gets a base behind it: the title plate turned upside down, centred on the
    // window's bottom edge.
    if (count == 1) {
        if (engine::Sprite* base = UiKit::sprite("WindowsNewTitleBox.png", kModule)) {
            base->setFlipY(true);
            base->setPosition(size.width / 2, 0);
            addChild(base, 1);
        } else {
            return false;
        }
    }
    for (int i = 0; i < count; ++i) {
        engine::Sprite* plate = UiKit::sprite("WindowButtonBox.png", kModule);
        if (plate == nullptr) return false;
        // The right plate mirrors the left one, so the pair looks symmetrical.
        if (i == 1) plate->setFlipX(true);
        // The plate is the item; the picture sits on its centre.
        engine::Node* face = engine::Node::create();
        // An empty node has no size of its own. The button and its menu take theirs from the face,
        // so it needs the plate's size.
        face->setContentSize(plate->getContentSize());
        // Lets a colour set on the face reach the plate and the picture inside it.
        face->setCascadeColorEnabled(true);
        plate->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
        face->addChild(plate, 0);
        if (nodes[i]->getParent() != nullptr) nodes[i]->removeFromParentAndCleanup(false);
        nodes[i]->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        nodes[i]->setPosition(plate->getPosition());
        face->addChild(nodes[i], 1);
        engine::Menu* menu = makeBottomMenu(face, std::move(selectors[i]), i + 1);
        if (menu == nullptr) return false;
        // In a window 864 wide, one button is at x = 432 and a pair at 262 and 602, raised 2
        // points.
        if (count == 1)
            menu->setPosition(size.width / 2, 0);
        else
            menu->setPosition(size.width / 2 + (i == 0 ? -1.0f : 1.0f) * UiKit::points(170),
                              UiKit::points(2));
        addChild(menu, 2);
    }
    return true;
}

// ---- tabs ----------------------------------------------------------------------------------------

bool WindowsA::buildTabs(bool clickable, engine::MenuItem::Callback selector,
                         const std::vector<engine::Node*>& faces, const std::vector<engine::Node*>& activated,
                         bool longTabs, float gap, int firstTag, bool byOpacity) {
    if (faces.empty()) {
        engine::log(engine::LogLevel::Warn, kModule, "a tab strip needs at least one label");
        return false;
    }
    if (clickable && !selector) {
        engine::log(engine::LogLevel::Warn, kModule, "clickable tabs need a handler");
        return false;
    }
    if (!byOpacity && activated.size() != faces.size()) {
        engine::log(engine::LogLevel::Warn, kModule,
                    "tabs need one activated node per normal node (%zu against %zu)", activated.size(),
                    faces.size());
        return false;
    }
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (faces[i] == nullptr || (!byOpacity && activated[i] == nullptr)) {
            engine::log(engine::LogLevel::Warn, kModule, "tab %zu has no label node", i + 1);
            return false;
        }
    }
    tabSelector_ = clickable ? std::move(selector) : nullptr;
    firstTabTag = firstTag;
    const int count = static_cast<int>(faces.size());
    GameLayerBase* strip = GameLayerBase::create();
    if (strip == nullptr) return false;
    float x = 0.0f;
    float plateHeight = 0.0f;
    for (int i = 0; i < count; ++i) {
        const bool odd = (i % 2) == 0;  // tab 1 is odd
        const char* plateName = longTabs ? (odd ? "LoginLongLabelA.png" : "LoginLongLabelB.png")
                                         : (odd ? "LoginLabelA.png" : "LoginLabelB.png");
        engine::Sprite* plate = UiKit::sprite(plateName, kModule);
        if (plate == nullptr) return false;
        const engine::Size plateSize = plate->getContentSize();
        plateHeight = plateSize.height;
        engine::Node* face = engine::Node::create();
        face->setContentSize(plateSize);
        plate->setPosition(plateSize.width / 2, plateSize.height / 2);
        face->addChild(plate, 0);
        engine::Node* label = faces[i];
        if (label->getParent() != nullptr) label->removeFromParentAndCleanup(false);
        UiKit::fitOnPlate(label, plateSize.width, 24.0f);
        label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        label->setPosition(plateSize.width / 2, plateSize.height / 2);
        face->addChild(label, 1);
        tabLabels.emplace_back(label);
        if (byOpacity) {
            label->setOpacity(127);
        } else {
            engine::Node* active = activated[i];
            if (active->getParent() != nullptr) active->removeFromParentAndCleanup(false);
            UiKit::fitOnPlate(active, plateSize.width, 24.0f);
            active->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            active->setPosition(plateSize.width / 2, plateSize.height / 2);
            active->setVisible(false);
            face->addChild(active, 1);
            tabActivatedLabels.emplace_back(active);
        }
        const int tab = i + 1;
        auto* item =
            engine::MenuItemSprite::create(face, nullptr, [this, tab, byOpacity](engine::Ref* sender) {
                if (closing_) return;
                if (byOpacity)
                    clickTabMenuWithChangeOpacity(tab);
                else
                    clickTabMenuWithChangeActivatedState(tab);
                if (tabSelector_) tabSelector_(sender);
            });
        if (item == nullptr) return false;
        item->setName("window.tab." + std::to_string(tab));
        item->setTag(firstTag + i);
        item->setEnabled(clickable);
        engine::Menu* menu = singleItemMenu(item);
        if (menu == nullptr) return false;
        menu->setPosition(x + plateSize.width / 2, 0);  // y set below, once the strip height is known
        strip->addChild(menu, count - i, firstTag + i);
        tabMenus.emplace_back(menu);
        x += plateSize.width + gap;
    }
    strip->setContentSize(engine::Size(x - gap, plateHeight));
    for (auto& menu : tabMenus) menu->setPositionY(plateHeight / 2 - UiKit::points(3));
    const engine::Size size = getContentSize();
    strip->setPosition(UiKit::points(80), size.height - UiKit::points(longTabs ? 46 : 43));
    addChild(strip, -10);
    selectedTab = 0;
    selectTab(1, byOpacity);
    return true;
}

// Marks the selected tab by full opacity, so it needs one node per tab and passes an empty
// activated list.
bool WindowsA::windowsTabMenusWithChangeOpacity(bool clickable, engine::MenuItem::Callback selector,
                                                const std::vector<engine::Node*>& labels, bool longTabs,
                                                float gap, int firstTag) {
    return buildTabs(clickable, std::move(selector), labels, {}, longTabs, gap, firstTag, true);
}

// Marks the selected tab by swapping two nodes per tab; both lists must have the same length and
// no null entries.
bool WindowsA::windowsTabMenusWithChangeActivatedState(bool clickable, engine::MenuItem::Callback selector,
                                                       const std::vector<engine::Node*>& normalNodes,
                                                       const std::vector<engine::Node*>& activatedNodes,
                                                       bool longTabs, float gap, int firstTag) {
    return buildTabs(clickable, std::move(selector), normalNodes, activatedNodes, longTabs, gap, firstTag,
                     false);
}

// Lowers the old tab and lifts the new one. byOpacity has to match the way the strip was built: a
// strip built by opacity has no activated labels to switch.
void WindowsA::selectTab(int tab, bool byOpacity) {
    const int count = getTabCount();
    if (tab < 1 || tab > count) {
        engine::log(engine::LogLevel::Warn, kModule, "tab %d is out of range 1..%d: selection kept", tab,
                    count);
        return;
    }
    // The changes below are relative, so applying them twice to one tab would lift it 20 points
    // and add 2000 to its z.
    if (tab == selectedTab) return;
    const float lift = UiKit::points(10);
    // Moves a tab by a fixed step and undoes it with the opposite one, so its own height and z
    // need no storing. Tab 2 of 3 goes from z 2 to 1002, above all its neighbours, and later back
    // to 2.
    auto show = [&](int index, bool selected) {
        engine::Node* menu = tabMenus[index - 1].get();
        menu->setPositionY(menu->getPositionY() + (selected ? lift : -lift));
        if (menu->getParent() != nullptr)
            menu->getParent()->reorderChild(menu, menu->getZOrder() + (selected ? 1000 : -1000));
        if (byOpacity) {
            tabLabels[index - 1]->setOpacity(selected ? 255 : 127);
        } else {
            tabLabels[index - 1]->setVisible(!selected);
            tabActivatedLabels[index - 1]->setVisible(selected);
        }
    };
    if (selectedTab >= 1 && selectedTab <= count) show(selectedTab, false);
    show(tab, true);
    selectedTab = tab;
}

// Selecting from code changes only the looks; the tab handler is run by the item's own callback,
// not from here.
void WindowsA::setSelectedTabMenuWithChangeOpacity(int tab) {
    selectTab(tab, true);
}
void WindowsA::clickTabMenuWithChangeOpacity(int tab) {
    selectTab(tab, true);
}
// The counterpart for strips built with activated nodes; it too leaves the tab handler alone.
void WindowsA::setSelectedTabMenuWithChangeActivatedState(int tab) {
    selectTab(tab, false);
}
void WindowsA::clickTabMenuWithChangeActivatedState(int tab) {
    selectTab(tab, false);
}

// ---- tables --------------------------------------------------------------------------------------

bool WindowsA::windowsVerticalTable(bool touchable, bool bounceable, const engine::Size& viewSize,
                                    const engine::Vec2& position, int z) {
    // The filling step has to succeed and leave a data source behind before the layer can be made.
    // The layer gets a bare pointer, while the window stays the owner.
    if (!fillingVerticalTableDataSource() || !verticalTableDataSource) return false;
    verticalTableLayer = WindowsAVerticalTableLayer::create(
        verticalTableDataSource.get(), touchable, bounceable, viewSize, z,
        [this](engine::TableView* table, TableBaseData* data) { touchWindowsVerticalTable(table, data); });
    if (verticalTableLayer == nullptr) return false;
    addChild(verticalTableLayer, z);
    verticalTableLayer->setPosition(position);
    return true;
}

bool WindowsA::windowsHorizontalTable(bool bounceable, const engine::Size& viewSize,
                                      const engine::Vec2& position, int z) {
    // Works on a container node where the vertical table uses a data source, and has no switch for
    // touches. An unfilled or null container ends the call before a layer exists.
    if (!fillingHorizontalTableContainer() || horizontalTableContainer == nullptr) return false;
    horizontalTableLayer = WindowsAHorizontalTableLayer::create(
        horizontalTableContainer, bounceable, viewSize, z,
        [this](engine::ScrollView* view, engine::Node* cell) { touchWindowsHorizontalTable(view, cell); });
    if (horizontalTableLayer == nullptr) return false;
    addChild(horizontalTableLayer, z);
    horizontalTableLayer->setPosition(position);
    return true;
}

// ---- opening and closing -------------------------------------------------------------------------

engine::Vec2 WindowsA::centredPosition() const {
    // Gives the lower left corner, not the centre: a window of 738 by 426 in a design of 960 by
    // 640 goes to (111, 107).
    const engine::Size design = UiKit::designSize();
    return engine::Vec2((design.width - getContentSize().width) / 2,
                        (design.height - getContentSize().height) / 2);
}

// The actType given here chooses only the opening; closing follows the one given to the builder,
// so callers should pass the same value to both. The point is used by the moving style alone. An
// unknown style puts the window in the centre without animation.
bool WindowsA::playAppearAction(int actType, GameLayerBase* parent, int z, const engine::Vec2& point) {
    if (parent == nullptr) {
        engine::log(engine::LogLevel::Warn, kModule, "a window needs a parent layer to open on");
        return false;
    }
    parentLayer = parent;
    // Must come before the animation starts, because the moving style and the mask both look at
    // the parent. A window that already has a parent stays where it is attached. The z also serves
    // as its tag.
    if (getParent() == nullptr) parent->addChild(this, z, z);
    switch (actType) {
        case ActType_Moving:
            playEnterTheCenterOfScreenWithMoving(point);
            break;
        case ActType_MovingAndScaling:
            playAppearWindowWithMovingAndScaling();
            break;
        case ActType_Scaling:
            playAppearWindowWithScaling();
            break;
        case ActType_ScalingAndRotating:
            playAppearWindowWithScalingAndRotating();
            break;
        default:
            setPosition(centredPosition());
            break;
    }
    return true;
}

void WindowsA::playEnterTheCenterOfScreenWithMoving(const engine::Vec2& offset) {
    ++nMovingCount;
    const engine::Size design = UiKit::designSize();
    const engine::Size size = getContentSize();
    // Starts one design width right of the centre for each moving window counted. With a design
    // 960 wide, a window 738 wide and no offset, the first gets x = 1440 - 369 = 1071, which is
    // the centred 111 plus 960; with two counted, x is 2031.
    setPosition(1.5f * design.width - size.width / 2 + offset.x + (nMovingCount - 1) * design.width,
                (design.height - size.height + offset.y) / 2);
    // Only a parent that is itself such a window slides left, and it carries this one along as its
    // child. Any other layer stays put.
    if (auto* parentWindow = dynamic_cast<WindowsA*>(getParent()))
        parentWindow->playExitTheCenterOfScreenWithMoving();
}

void WindowsA::playExitTheCenterOfScreenWithMoving() {
    // Remembered once per exit: a second call before the way back keeps the first position, where
    // it would otherwise record a point in mid-slide.
    if (!restingKnown_) {
        restingPosition_ = getPosition();
        restingKnown_ = true;
    }
    stopActionByTag(kMoveActionTag);
    // Measured from the resting place and not from the current position, so a restarted slide ends
    // at the same spot: from x = 111 in a design 960 wide to -849.
    const engine::Vec2 target = restingPosition_ - engine::Vec2(UiKit::designSize().width, 0);
    engine::Action* move = engine::EaseExponentialOut::create(engine::MoveTo::create(kSlideSeconds, target));
    move->setTag(kMoveActionTag);
    runAction(move);
}

// Without a remembered place it moves one design width to the right of where it is now.
void WindowsA::playBackToTheCenterOfScreenWithMoving() {
    // Back to where it stood before the child slid over it, also when the child closes while the
    // exit move still runs.
    const engine::Vec2 target =
        restingKnown_ ? restingPosition_ : getPosition() + engine::Vec2(UiKit::designSize().width, 0);
    // Cleared so that the next exit records the position afresh.
    restingKnown_ = false;
    stopActionByTag(kMoveActionTag);
    engine::Action* move = engine::EaseExponentialOut::create(engine::MoveTo::create(kSlideSeconds, target));
    move->setTag(kMoveActionTag);
    runAction(move);
}

// The gate for the closing handlers: only the first call gets true, so a double click cannot start
// two closings. The sender may be null or something other than a menu item; then there is just no
// button to disable.
bool WindowsA::beginClose(engine::Ref* sender) {
    if (closing_ || closeRequested_) return false;
    closing_ = true;
    if (auto* item = dynamic_cast<engine::MenuItem*>(sender)) item->setEnabled(false);
    // Ends an opening animation that is still running, which would otherwise work against the
    // closing one.
    stopAllActions();
    return true;
}

void WindowsA::clickCloseWindowAndAwayFromTheScreenWithMoving(engine::Ref* sender) {
    if (!beginClose(sender)) return;
    // Comes after the gate, so a second click cannot lower the count twice.
    --nMovingCount;
    UiKit::playEffect(Effect_CommonMenu);
    runAction(engine::Sequence::create(engine::EaseExponentialOut::create(engine::MoveBy::create(
                                           kSlideSeconds, engine::Vec2(UiKit::designSize().width, 0))),
                                       engine::CallFunc::create([this] { callBackFunctionCloseWindow(); })));
    // Starts together with the slide above and lasts the same 0.7 s, so the parent comes back
    // while the child leaves.
    if (auto* parentWindow = dynamic_cast<WindowsA*>(getParent()))
        parentWindow->playBackToTheCenterOfScreenWithMoving();
}

void WindowsA::playAppearWindowWithMovingAndScaling() {
    const engine::Size size = getContentSize();
    // Turns the point from the window's centre into its lower left corner, which is what
    // setPosition takes: (480, 320) becomes (111, 107) for a window of 738 by 426. The result is
    // stored because closing flies back to it, so this may run only once per window.
    openingPoint = openingPoint - engine::Vec2(size.width / 2, size.height / 2);
    setPosition(openingPoint);
    // The action grows from the scale it finds, so the window has to be at 0 beforehand.
    setScale(0.0f);
    runAction(engine::Spawn::create(
        engine::EaseExponentialOut::create(engine::MoveTo::create(kGrowSeconds, centredPosition())),
        engine::EaseExponentialOut::create(engine::ScaleTo::create(kGrowSeconds, 1.0f))));
}

// The opening in reverse. It relies on playAppearWindowWithMovingAndScaling having turned
// openingPoint into a corner position.
void WindowsA::clickCloseWindowWithMovingAndScaling(engine::Ref* sender) {
    if (!beginClose(sender)) return;
    runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseExponentialOut::create(engine::MoveTo::create(kGrowSeconds, openingPoint)),
            engine::EaseExponentialOut::create(engine::ScaleTo::create(kGrowSeconds, 0.0f))),
        engine::CallFunc::create([this] { callBackFunctionCloseWindow(); })));
}

void WindowsA::playAppearWindowWithScaling() {
    UiKit::playEffect(Effect_DialogBoxPop);
    setScale(0.0f);
    engine::Vec2 position = centredPosition();
    // Big windows sit 40 points below the centre.
    if (windowKind == Kind_Big) position.y -= UiKit::points(40);
    setPosition(position);
    // The mask needs a parent to lie in and is made only once. If its picture is missing, the
    // window opens without one.
    if (maskWanted && getParent() != nullptr && !maskSprite) {
        if (engine::Sprite* mask = UiKit::sprite("MaskLayer.png", kModule)) {
            const engine::Size design = UiKit::designSize();
            // Stretches the picture over the whole design size: a mask 32 wide in a design 960
            // wide gets the scale 30. The lower limit of 1 avoids a division by zero for an empty
            // picture.
            mask->setScaleX(design.width / std::max(1.0f, mask->getContentSize().width));
            mask->setScaleY(design.height / std::max(1.0f, mask->getContentSize().height));
            mask->setPosition(design.width / 2, design.height / 2);
            // A sibling one z step below the window: it covers what lies behind, and does not grow
            // and shrink with the window as a child would.
            getParent()->addChild(mask, getZOrder() - 1);
            mask->pauseSchedulerAndActions();
            maskSprite = mask;
        }
    }
    // This easing overshoots 1 a little before it settles there.
    runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kScaleSeconds, 1.0f)));
}

void WindowsA::clickCloseWindowWithScaling(engine::Ref* sender) {
    if (!beginClose(sender)) return;
    UiKit::playEffect(Effect_DialogBoxClose);
    // The call-back is the last step of the sequence, so the mask and the window stay until the
    // shrinking is done.
    runAction(
        engine::Sequence::create(engine::EaseBackIn::create(engine::ScaleTo::create(kScaleSeconds, 0.0f)),
                                 engine::CallFunc::create([this] { callBackFunctionCloseWindow(); })));
}

void WindowsA::playAppearWindowWithScalingAndRotating() {
    setScale(0.0f);
    setPosition(centredPosition());
    // Starts turned by -45 degrees; the relative turn of 45 during the growth brings it upright,
    // to 0.
    setRotation(-45.0f);
    runAction(
        engine::Spawn::create(engine::EaseBackOut::create(engine::ScaleTo::create(kGrowSeconds, 1.0f)),
                              engine::EaseBackOut::create(engine::RotateBy::create(kGrowSeconds, 45.0f))));
}

// Shrinks and turns back by 45 degrees at the same time, mirroring the opening.
void WindowsA::clickCloseWindowWithScalingAndRotating(engine::Ref* sender) {
    if (!beginClose(sender)) return;
    runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseBackIn::create(engine::ScaleTo::create(kGrowSeconds, 0.0f)),
                              engine::EaseBackIn::create(engine::RotateBy::create(kGrowSeconds, -45.0f))),
        engine::CallFunc::create([this] { callBackFunctionCloseWindow(); })));
}

// Closes from code along the same path as a click. The button, found as the first child of the
// tagged menu, is passed as sender so that it gets disabled too; a window without a close button
// passes null.
void WindowsA::closeWindow() {
    engine::Node* closeMenu = getChildByTag(kCloseMenuTag);
    engine::Node* item = closeMenu != nullptr && !closeMenu->getChildren().empty()
                             ? closeMenu->getChildren().front()
                             : nullptr;
    closeHandlerFor(actType_)(item);
}

// Runs from within the window's own action, so it does not remove the window but leaves that to
// update. A repeated call returns at once.
void WindowsA::callBackFunctionCloseWindow() {
    if (closeRequested_) return;
    if (maskSprite) {
        maskSprite->removeFromParentAndCleanup(true);
        maskSprite.reset();
    }
    UiKit::releaseBackKey();
    // Set before the closed call-back runs, so a call coming back in from there ends at the check
    // above.
    closeRequested_ = true;
    closeRequestFrame_ = engine::Director::getInstance()->getTotalFrames();
    if (closedCallback_) {
        // Moved into a local first, so it runs once and stays alive while running, even if it
        // installs a new call-back on this window.
        auto closed = std::move(closedCallback_);
        closedCallback_ = nullptr;
        closed();
    }
}

void WindowsA::update(float dt) {
    // Removed in the frame after the closing animation ended, never inside it.
    if (closeRequested_ && getParent() != nullptr &&
        engine::Director::getInstance()->getTotalFrames() > closeRequestFrame_) {
        // The parent may hold the last reference, so this one keeps the window alive until the
        // function has returned. A request filed in frame 100 is carried out in frame 101 at the
        // earliest.
        engine::RefPtr<WindowsA> keep(this);
        removeFromParentAndCleanup(true);
        return;
    }
    GameLayerBase::update(dt);
}

void WindowsA::onEnter() {
    // Both switches are set before the base class enters, so it already finds them on; onExit
    // turns them off before the base class leaves.
    setTouchEnabled(true);
    setModal(true);
    GameLayerBase::onEnter();
}

void WindowsA::onExit() {
    setModal(false);
    setTouchEnabled(false);
    GameLayerBase::onExit();
}

std::vector<std::string> WindowsA::inspectTexts() const {
    return UiKit::collectTexts(this);
}
