// The UI gallery. Sections of this file:
//   helpers        labels, pictures, opening windows and notices
//   windows        the four builders, tabs, button rows, tables and the four animations
//   boxes          notices and message boxes of every type
//   widgets        labels, numbers, bars, dots and the small controls
//   bad input      long and empty texts, missing pictures, empty tables, a tab out of range
//   index          the scene, the index of exhibits and the back key
#include "ui/UiGallery.h"

#include <algorithm>
#include <cmath>

#include "app/UITouchDispatcher.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "ui/CursorTextField.h"
#include "ui/GameBaseDataSource.h"
#include "ui/GameLabel.h"
#include "ui/GameSpriteNumber.h"
#include "ui/GameTableView.h"
#include "ui/MenuItemBoxWithIconAndLabel.h"
#include "ui/MenuItemLittleBoxWithLabel.h"
#include "ui/MsgContentBoardProvider.h"
#include "ui/PagePointControl.h"
#include "ui/ProgressBarControl.h"
#include "ui/RadioMenu.h"
#include "ui/ScrollViewEx.h"
#include "ui/SolidMsgBox.h"
#include "ui/SpriteNum.h"
#include "ui/StrokeLabelTTF.h"
#include "ui/TransparentMsgBox.h"
#include "ui/UiGalleryEntry.h"
#include "ui/UiGalleryWindow.h"
#include "ui/UiKit.h"
#include "ui/UnlockMenuItem.h"
#include "ui/WindowsAHorizontalTableCell.h"
#include "ui/WindowsAHorizontalTableContainer.h"
#include "ui/WindowsAVerticalTableLayer.h"

namespace {
// Shows the game's windows, message boxes and small controls one exhibit at a time, from an index
// of buttons. Each exhibit is a function that either fills a UiGalleryWindow::Spec with lambdas
// and passes it to openWindow, or creates a box and adds it to the stage. buildIndex hands tables
// of these functions to addSection, which makes a button for each and records it in exhibits_, so
// a tap and openExhibit run the same code. The pictures come from the sprite frame cache, so
// loadResources has to run before the gallery is created. Index, windows and boxes share the one
// stage node, and the back key searches that node for something to close.
constexpr const char* kModule = "UiGallery";
constexpr const char* kFont = "Font/HanYiYaYa.TTF";
constexpr const char* kTitleFont = "UIElement/Font/Font_Title.fnt";
const engine::Color3B kInk(90, 50, 20);  // dark brown text on the light boards

// ---- helpers ----------------------------------------------------------------------------------

engine::LabelTTF* ttf(const std::string& text, float size, const engine::Color3B& color = kInk,
                      float wrapWidth = 0.0f,
                      engine::TextHAlignment alignment = engine::TextHAlignment::CENTER) {
    // `alignment` reaches the label only when there is a wrap width. With the default of 0 the
    // text breaks just where it contains a newline, as in the two-line question of
    // solidTwoButtonBox.
    engine::LabelTTF* label =
        wrapWidth > 0 ? engine::LabelTTF::create(text, kFont, size, engine::Size(wrapWidth, 0), alignment)
                      : engine::LabelTTF::create(text, kFont, size);
    // A label that could not be made is passed on as null. put and row accept that, but callers
    // that read the label's size must check it first, as helpWindow and addSection do.
    if (label != nullptr) label->setColor(color);
    return label;
}

engine::LabelBMFont* bmf(const std::string& text, const char* font = kTitleFont) {
    return engine::LabelBMFont::create(text, font);
}

// Adds `node` to `parent` at (x, y), anchored at `anchor`; answers the node.
engine::Node* put(engine::Node* parent, engine::Node* node, float x, float y,
                  const engine::Vec2& anchor = engine::Vec2::ANCHOR_MIDDLE, int z = 5) {
    // Accepting null here lets the exhibits nest a create call directly in put: a picture or label
    // that failed leaves a gap, and the rest of the window is still built. `parent` has no such
    // check and must exist.
    if (node == nullptr) return nullptr;
    node->setAnchorPoint(anchor);
    node->setPosition(x, y);
    parent->addChild(node, z);
    return node;
}

// A caption on the left and the thing it names to its right, one row of a widget board.
void row(engine::Node* parent, const std::string& caption, engine::Node* node, float y, float x = 420) {
    // Both nodes are anchored at the middle of their left edge, so `y` is the shared centre line
    // and captions and exhibits form two columns, at x 100 and x 420. Code that places something
    // over the exhibit has to use the same 420.
    put(parent, ttf(caption, 18, engine::Color3B(140, 90, 50)), 100, y, engine::Vec2(0, 0.5f));
    put(parent, node, x, y, engine::Vec2(0, 0.5f));
}

void openWindow(UiGallery& gallery, int actType, UiGalleryWindow::Setup setup, const engine::Vec2& point) {
    UiGalleryWindow* window = UiGalleryWindow::create(actType, point, std::move(setup));
    if (window == nullptr) {
        engine::log(engine::LogLevel::Warn, kModule,
                    "the exhibit's window could not be built (see the line above)");
        return;
    }
    window->playAppearAction(actType, gallery.getStage(), UiGallery::kExhibitZ, point);
}

void notice(GameLayerBase* layer, const std::string& text, float seconds = 2.0f, float dy = 0.0f,
            bool mask = true) {
    // Type 0 has no buttons and the close button is switched off as well, so the timer is what
    // normally ends a notice; the back key can end it earlier.
    TransparentMsgBox* box =
        TransparentMsgBox::create(ttf(text, 28, engine::Color3B(60, 30, 10)), false, false, 0);
    if (box == nullptr) return;
    // The box needs its parent before the next line, because both the centred position and the
    // appear call work in the parent's space.
    layer->addChild(box, TransparentMsgBox::kBoxZOrder);
    // `dy` moves the board up or down from the centre. The exhibit with two notices passes 60 and
    // -60, which puts the boards 120 apart so that both can be read.
    box->msgBoxAppearAndCloseWithTime(mask, box->centredPosition() + engine::Vec2(0, dy), seconds);
}

engine::MenuItem::Callback closer(WindowsA& window) {
    // Holds the window by reference, so the callback must not outlive it. That is met here by
    // giving it to buttons that belong to the same window.
    return [&window](engine::Ref*) { window.closeWindow(); };
}

// ---- windows ----------------------------------------------------------------------------------

engine::Node* volumeBar(float percent) {
    // If a picture is missing the bar comes back null, and put then leaves it out while its
    // caption stays.
    ProgressBarControl* bar =
        ProgressBarControl::createWithSprites(UiKit::sprite("VolumeSliderBackground.png", kModule),
                                              UiKit::sprite("VolumeSliderProgress.png", kModule));
    if (bar == nullptr) return nullptr;
    // With a maximum of 100 the value can be given directly as a percentage: volumeBar(70) fills
    // 70 of 100.
    bar->setMaxValue(100);
    bar->setValue(percent);
    return bar;
}

void normalWindow(UiGallery& gallery, const engine::Vec2& point) {
    UiGalleryWindow::Setup setup;
    setup.title = "";  // the tabs stand where a title ribbon would
    setup.content = [](UiGalleryWindow& w) {
        const engine::Size size = w.getContentSize();
        std::vector<engine::Node*> pages;
        for (int i = 0; i < 3; ++i) {
            engine::Node* page = engine::Node::create();
            page->setVisible(i == 0);
            w.addChild(page, 5);
            pages.push_back(page);
        }
        put(pages[0], ttf("Music", 26), 120, 260, engine::Vec2(0, 0.5f));
        put(pages[0], volumeBar(70), 480, 260);
        put(pages[0], ttf("Effects", 26), 120, 190, engine::Vec2(0, 0.5f));
        put(pages[0], volumeBar(40), 480, 190);
        put(pages[1], ttf("Vibration: on", 26), size.width / 2, 260);
        put(pages[1], ttf("Show hints in battle: on", 26), size.width / 2, 200);
        put(pages[2], ttf("Zombies 1.0", 30), size.width / 2, 260);
        put(pages[2], ttf("Plants, coins and a lot of zombies.", 24), size.width / 2, 205);
        std::vector<engine::Node*> labels = {ttf("Sound", 24, engine::Color3B::WHITE),
                                             ttf("Game", 24, engine::Color3B::WHITE),
                                             ttf("About", 24, engine::Color3B::WHITE)};
        const bool tabs = w.windowsTabMenusWithChangeOpacity(
            true,
            [pages](engine::Ref* sender) {
                const int tab = static_cast<engine::Node*>(sender)->getTag() - 300;
                for (int i = 0; i < 3; ++i) pages[i]->setVisible(i == tab);
            },
            labels, false, 4, 300);
        return tabs && w.windowsMenuBoxes(2, closer(w), std::string("OK"), closer(w), std::string("CANCEL"));
    };
    openWindow(gallery, WindowsA::ActType_Scaling, std::move(setup), point);
}

void missionWindow(UiGallery& gallery, const engine::Vec2& point) {
    static const char* kMissions[] = {"Catch 20 zombies",   "Catch a boss",  "Fire 300 shots",
                                      "Use the air strike", "Catch 5 ducks", "Spin the lucky wheel",
                                      "Win a scale game",   "Reach level 10"};
    UiGalleryWindow::Setup setup;
    setup.builder = UiGalleryWindow::NormalWithTitleNode;
    setup.titleNode = [] {
        return StrokeLabelTTF::create("DAILY MISSIONS", kFont, 30, 2, engine::Color3B(110, 20, 10));
    };
    setup.fillVertical = [](UiGalleryWindow& w) {
        GameBaseDataSource* source = GameBaseDataSource::create("", "", 4, 1);
        if (source == nullptr) return false;
        const char* icons[] = {"IconInteractionMission.png", "IconFreeCoins.png", "IconGameHelp.png",
                               "IconExchangeCode.png"};
        for (unsigned i = 0; i < 8; ++i) {
            UiGalleryEntry* entry =
                UiGalleryEntry::create(icons[i % 4], kMissions[i], 100 * static_cast<int>(i + 1));
            entry->setHandler(&w);
            source->AddData(i, entry);
        }
        w.setVerticalDataSource(source);
        return true;
    };
    setup.verticalTouched = [&gallery](engine::TableView*, TableBaseData* data) {
        notice(gallery.getStage(), static_cast<UiGalleryEntry*>(data)->getText());
    };
    setup.content = [](UiGalleryWindow& w) {
        const engine::Size size = w.getContentSize();
        if (!w.windowsVerticalTable(true, true, engine::Size(620, 270),
                                    engine::Vec2((size.width - 620) / 2, 70), 3))
            return false;
        PagePointControl* dots = PagePointControl::create(8, 4);
        if (dots == nullptr) return false;
        dots->ignoreAnchorPointForPosition(false);
        put(&w, dots, size.width / 2, 48);
        GameTableView* table = w.getVerticalTableLayer()->getTableView();
        // The dot follows the scrolled share of the list.
        w.schedule(
            [dots, table](float) {
                const float low = table->minContainerOffset().y;
                const float done = low < 0 ? (table->getContentOffset().y - low) / -low : 0.0f;
                dots->setCurPagePoint((std::clamp(done, 0.0f, 1.0f) * (dots->getPageCount() - 1) + 0.5f) /
                                      dots->getPageCount());
            },
            "pageDots");
        return true;
    };
    openWindow(gallery, WindowsA::ActType_Scaling, std::move(setup), point);
}

void shopWindow(UiGallery& gallery, const engine::Vec2& point) {
    UiGalleryWindow::Setup setup;
    setup.builder = UiGalleryWindow::Big;
    setup.fillVertical = [](UiGalleryWindow& w) {
        GameBaseDataSource* source =
            GameBaseDataSource::create("DailyLogin_BoxA.png", "DailyLogin_BoxB.png", 2, 3);
        if (source == nullptr) return false;
        for (unsigned i = 0; i < 9; ++i) {
            const std::string icon = "ShopGiftPackage_Image_" + std::to_string(i % 3 + 1) + ".png";
            source->AddData(i, UiGalleryEntry::create(icon, "Pack " + std::to_string(i + 1),
                                                      30 * static_cast<int>(i + 1)));
        }
        source->selectCell(0);
        w.setVerticalDataSource(source);
        return true;
    };
    setup.verticalTouched = [](engine::TableView* table, TableBaseData* data) {
        auto* layer = dynamic_cast<WindowsAVerticalTableLayer*>(table->getParent());
        if (layer != nullptr)
            layer->getDataSource()->selectCell(static_cast<int>(data->getObjectID()), table);
    };
    setup.content = [](UiGalleryWindow& w) {
        const engine::Size size = w.getContentSize();
        const float boardX = size.width / 2 + 26;
        const float boardTop = size.height / 2 - 10 + 290;
        put(&w, bmf("SHOP"), boardX, boardTop - 42);
        std::vector<engine::Node*> normal = {ttf("Gifts", 22, engine::Color3B(240, 230, 210)),
                                             ttf("Plants", 22, engine::Color3B(240, 230, 210))};
        std::vector<engine::Node*> active = {bmf("Gifts", "UIElement/Font/Font_LoginWords.fnt"),
                                             bmf("Plants", "UIElement/Font/Font_LoginWords.fnt")};
        if (!w.windowsTabMenusWithChangeActivatedState(
                true, [](engine::Ref*) {}, normal, active, false, 6, 400))
            return false;
        return w.windowsVerticalTable(true, true, engine::Size(600, 460),
                                      engine::Vec2(boardX - 300, boardTop - 80 - 460), 3);
    };
    openWindow(gallery, WindowsA::ActType_Scaling, std::move(setup), point);
}

WindowsAHorizontalTableCell* rewardCell(int day) {
    WindowsAHorizontalTableCell* cell = WindowsAHorizontalTableCell::create(engine::Size(180, 260));
    if (cell == nullptr) return nullptr;
    engine::Sprite* normal = UiKit::sprite("Shop_CellBox_Plant.png", kModule);
    // The same picture is loaded twice because the button needs two separate nodes: a node has one
    // parent, and the tint for the pressed state must not colour the normal face.
    engine::Sprite* pressed = UiKit::sprite("Shop_CellBox_Plant.png", kModule);
    // Has to come before the tint on the next line, which uses `pressed`.
    if (normal == nullptr || pressed == nullptr) return nullptr;
    pressed->setColor(engine::Color3B(255, 230, 170));
    UnlockMenuItem* button =
        cell->addCellButton(normal, pressed, "gallery.reward.day." + std::to_string(day));
    if (button == nullptr) return nullptr;
    // The pictures ride on the button so they grow with it when pressed.
    const engine::Size face = button->getContentSize();
    // Positions are shares of the button's height, so they follow the picture's size. On a face
    // 250 high the reward is centred at 130 and the amount at 40. The day also picks the file and
    // the amount: day 3 shows DailyLogin_Reward_3.png and "x300".
    put(button, UiKit::sprite("DailyLogin_Reward_" + std::to_string(day) + ".png", kModule), face.width / 2,
        face.height * 0.52f);
    put(button, bmf("x" + std::to_string(100 * day), "UIElement/Font/Font_ShopNumber.fnt"), face.width / 2,
        face.height * 0.16f);
    return cell;
}

void rewardWindow(UiGallery& gallery, const engine::Vec2& point) {
    UiGalleryWindow::Setup setup;
    setup.builder = UiGalleryWindow::New;
    setup.titleNode = [] { return static_cast<engine::Node*>(bmf("DAILY REWARD")); };
    setup.fillHorizontal = [](UiGalleryWindow& w) {
        auto* container =
            WindowsAHorizontalTableContainer::create(engine::Size(740, 270), 5, UiKit::points(10));
        if (container == nullptr) return false;
        container->clearAllData();
        for (int day = 1; day <= 7; ++day) container->addData(rewardCell(day), day);
        container->arrangeData(0);
        w.setHorizontalContainer(container);
        return true;
    };
    setup.horizontalTouched = [&gallery](engine::Node* cell) {
        notice(gallery.getStage(),
               "Day " + std::to_string(static_cast<WindowsAHorizontalTableCell*>(cell)->getCellID()) +
                   " chosen");
    };
    setup.content = [](UiGalleryWindow& w) {
        const engine::Size size = w.getContentSize();
        if (!w.windowsHorizontalTable(true, engine::Size(740, 280), engine::Vec2((size.width - 740) / 2, 95),
                                      3))
            return false;
        return w.windowsMenuNewBoxes(2, closer(w), bmf("CLAIM", "UIElement/Font/Font_MsgButtonWord.fnt"),
                                     closer(w), bmf("LATER", "UIElement/Font/Font_MsgButtonWord.fnt"));
    };
    openWindow(gallery, WindowsA::ActType_Scaling, std::move(setup), point);
}

// The adjacent literals are joined into one string, so each piece that ends in the middle of a
// sentence needs its trailing space. The double newlines are the paragraph gaps; other line breaks
// come from the wrap width in helpWindow.
const char* kHelpText =
    "Tap anywhere on the battlefield to fire. Every shot costs the weapon's price times the "
    "multiplier, so pick the multiplier with care.\n\n"
    "A caught zombie pays coins by its value and the multiplier. Bosses pay the most but are hard "
    "to catch; birds come in flocks.\n\n"
    "Crystals unlock new scenes and bigger multipliers. Collect them from the thief, from missions "
    "and from the daily rewards.\n\n"
    "The four skills (freeze, fire, the double weapon and the air strike) cost crystals and cool "
    "down after use. Air-strike cards are dropped by special zombies.\n\n"
    "Every day brings new missions; finish all four of a ring to open the next.";

void helpWindow(UiGallery& gallery, const engine::Vec2& point) {
    UiGalleryWindow::Setup setup;
    setup.title = "HELP";
    setup.content = [](UiGalleryWindow& w) {
        const engine::Size size = w.getContentSize();
        put(&w, ttf("The help pages open from here, sliding in from the right.", 24, kInk, 560),
            size.width / 2, 250);
        return w.windowsMenuBoxes(
            1,
            [&w](engine::Ref*) {
                UiGalleryWindow::Setup child;
                child.title = "HOW TO PLAY";
                child.mask = false;
                child.content = [](UiGalleryWindow& c) {
                    const engine::Size viewSize(600, 280);
                    engine::LabelTTF* text =
                        ttf(kHelpText, 22, kInk, viewSize.width - 20, engine::TextHAlignment::LEFT);
                    if (text == nullptr) return false;
                    GameLayerBase* page = GameLayerBase::create();
                    page->setContentSize(engine::Size(viewSize.width, text->getContentSize().height + 20));
                    put(page, text, 10, page->getContentSize().height - 10, engine::Vec2(0, 1));
                    ScrollViewEx* view = ScrollViewEx::create(viewSize, page);
                    if (view == nullptr) return false;
                    view->setDirection(engine::ScrollView::Direction::Vertical);
                    view->setContentOffset(engine::Vec2(0, viewSize.height - page->getContentSize().height));
                    view->setPosition((c.getContentSize().width - viewSize.width) / 2, 50);
                    c.addChild(view, 5);
                    return true;
                };
                UiGalleryWindow* next =
                    UiGalleryWindow::create(WindowsA::ActType_Moving, engine::Vec2::ZERO, child);
                if (next == nullptr) return;
                // The offset that centres the child on the screen once the parent has moved aside.
                const engine::Vec2 offset(-w.getPositionX(), -2 * w.getPositionY());
                next->playAppearAction(WindowsA::ActType_Moving, &w, 10, offset);
            },
            std::string("MORE"), nullptr, std::string());
    };
    openWindow(gallery, WindowsA::ActType_Scaling, std::move(setup), point);
}

// Shared by growWindow and turnWindow, which differ in title, caption and animation. The caller
// adds the buttons afterwards and returns their result.
void rewardNumbersContent(UiGalleryWindow& w, const std::string& caption) {
    const engine::Size size = w.getContentSize();
    put(&w, ttf(caption, 26, kInk, 560), size.width / 2, 280);
    TextureInfo coin{UiKit::points(33), UiKit::points(38), 0, 0, 1, 0};
    put(&w, UiKit::sprite("UIElement/UIpng/Coins.png", kModule), size.width / 2 - 90, 200);
    // Anchored at its left edge, so a longer number grows to the right and does not run into the
    // coin, whose centre is 40 further left.
    put(&w, GameSpriteNumber::create(5000, coin, std::string("UIElement/UINumber/JumpNumber.png")),
        size.width / 2 - 50, 200, engine::Vec2(0, 0.5f));
}

void growWindow(UiGallery& gallery, const engine::Vec2& point) {
    UiGalleryWindow::Setup setup;
    setup.title = "REWARD";
    setup.content = [](UiGalleryWindow& w) {
        rewardNumbersContent(w, "This window grew out of the button you pressed.");
        return w.windowsMenuBoxes(1, closer(w), std::string("OK"), nullptr, std::string());
    };
    openWindow(gallery, WindowsA::ActType_MovingAndScaling, std::move(setup), point);
}

void turnWindow(UiGallery& gallery, const engine::Vec2& point) {
    UiGalleryWindow::Setup setup;
    setup.builder = UiGalleryWindow::NormalWithTitleNode;
    setup.titleNode = [] {
        return StrokeLabelTTF::create("LEVEL UP!", kFont, 32, 2, engine::Color3B(110, 20, 10));
    };
    setup.content = [](UiGalleryWindow& w) {
        rewardNumbersContent(w, "Level 12 reached: a coin gift and a new multiplier.");
        return w.windowsMenuBoxes(1, closer(w), std::string("GREAT"), nullptr, std::string());
    };
    openWindow(gallery, WindowsA::ActType_ScalingAndRotating, std::move(setup), point);
}

// ---- boxes ------------------------------------------------------------------------------------

engine::CallFuncND* closesBox() {
    // A button does not close its box, so without a callback like this one the box would stay open
    // after a press. The box passes itself as the node, which makes the cast valid, and
    // SolidMsgBox can use it too because it derives from TransparentMsgBox. Each call makes a new
    // callback object, so two buttons do not share one.
    return engine::CallFuncND::create(
        [](engine::Node* box, void*) { static_cast<TransparentMsgBox*>(box)->msgBoxDisappear(); }, nullptr);
}

void showBox(UiGallery& gallery, TransparentMsgBox* box) {
    // Accepting null lets the exhibits pass the result of create straight in; a box that could not
    // be made simply does not appear.
    if (box == nullptr) return;
    // Must come before the next line, because the centred position is worked out within the
    // parent.
    gallery.getStage()->addChild(box, TransparentMsgBox::kBoxZOrder);
    box->msgBoxAppear(true, box->centredPosition());
}

engine::LabelBMFont* buttonWord(const std::string& text) {
    return bmf(text, "UIElement/Font/Font_MsgButtonWord.fnt");
}

void oneButtonBox(UiGallery& gallery, const engine::Vec2&) {
    // Type 1 takes one button with its callback; the second pair keeps its null defaults.
    showBox(gallery, TransparentMsgBox::create(ttf("Shared! Your friends get 500 coins too.", 28), false,
                                               false, 1, buttonWord("OK"), closesBox()));
}

void exitBox(UiGallery& gallery, const engine::Vec2&) {
    // Type 2 needs both pairs. YES and NO do the same here: the box closes and nothing else
    // happens.
    showBox(gallery,
            TransparentMsgBox::create(ttf("Leave the game now?", 30), false, false, 2, buttonWord("YES"),
                                      closesBox(), buttonWord("NO"), closesBox()));
}

void solidBox(UiGallery& gallery, const engine::Vec2&) {
    // Takes the heading as an extra argument after the content. Type 0 has no button row, so no
    // button pairs are passed.
    showBox(gallery,
            SolidMsgBox::create(ttf("Your progress has been saved.", 28), bmf("NOTICE"), true, false, 0));
}

void solidTwoButtonBox(UiGallery& gallery, const engine::Vec2&) {
    showBox(gallery, SolidMsgBox::create(ttf("Unlock the Desert scene\nfor 120 crystals?", 28), bmf("UNLOCK"),
                                         true, false, 2, buttonWord("UNLOCK"), closesBox(),
                                         buttonWord("LATER"), closesBox()));
}

// ---- widgets ----------------------------------------------------------------------------------

UiGalleryWindow::Setup widgetBoard(const std::string& heading,
                                   std::function<bool(UiGalleryWindow&, float top)> fill) {
    UiGalleryWindow::Setup setup;
    setup.builder = UiGalleryWindow::Big;
    setup.content = [heading, fill](UiGalleryWindow& w) {
        const float top = w.getContentSize().height / 2 - 10 + 290;
        put(&w, bmf(heading), w.getContentSize().width / 2 + 26, top - 42);
        return fill(w, top - 100);
    };
    return setup;
}

void labelsBoard(UiGallery& gallery, const engine::Vec2& point) {
    openWindow(
        gallery, WindowsA::ActType_Scaling,
        widgetBoard("LABELS",
                    [](UiGalleryWindow& w, float y) {
                        const engine::Color3B white = engine::Color3B::WHITE;
                        row(&w, "GameLabel, bitmap",
                            GameLabel::create("Bitmap-font text", GameLabel_BMFont,
                                              "UIElement/Font/Font_Board_Content.fnt", 26),
                            y);
                        GameLabel* plain = GameLabel::create("TTF text", GameLabel_TTF, kFont, 25);
                        // Labels that get a colour afterwards are checked first; those passed
                        // straight to row need no check, since put skips null.
                        if (plain == nullptr) return false;
                        plain->setColor(kInk);
                        row(&w, "GameLabel, TTF", plain, y - 70);
                        // The two outline labels differ in the last argument alone, 1 against 2.
                        // The size, alignment and vertical alignment are spelled out just to reach
                        // it.
                        GameLabel* one = GameLabel::create("Outline 1", GameLabel_TTF, kFont, 25,
                                                           engine::Size::ZERO, engine::TextHAlignment::CENTER,
                                                           engine::TextVAlignment::CENTER, 1);
                        GameLabel* two = GameLabel::create("Outline 2", GameLabel_TTF, kFont, 25,
                                                           engine::Size::ZERO, engine::TextHAlignment::CENTER,
                                                           engine::TextVAlignment::CENTER, 2);
                        if (one == nullptr || two == nullptr) return false;
                        one->setColor(white);
                        two->setColor(white);
                        row(&w, "GameLabel, outline 1", one, y - 140);
                        row(&w, "GameLabel, outline 2", two, y - 210);
                        row(&w, "StrokeLabelTTF",
                            StrokeLabelTTF::create("Coins x2!", kFont, 30, 2, engine::Color3B(150, 40, 0)),
                            y - 280);
                        GameLabel* wrapped = GameLabel::create(
                            "A TTF label with a width wraps its text onto as many lines as it needs.",
                            GameLabel_TTF, kFont, 22, engine::Size(320, 0), engine::TextHAlignment::LEFT,
                            engine::TextVAlignment::TOP);
                        if (wrapped == nullptr) return false;
                        wrapped->setColor(kInk);
                        // This row is 90 below the one before it where the others are 70 apart,
                        // because the wrapped label takes several lines and is centred on its row.
                        row(&w, "GameLabel, wrapped", wrapped, y - 370);
                        return true;
                    }),
        point);
}

void numbersBoard(UiGallery& gallery, const engine::Vec2& point) {
    openWindow(
        gallery, WindowsA::ActType_Scaling,
        widgetBoard(
            "NUMBERS",
            [](UiGalleryWindow& w, float y) {
                const TextureInfo coin{UiKit::points(33), UiKit::points(38), 0, 0, 1, 0};
                const TextureInfo crystal{UiKit::points(19), UiKit::points(33), 0, 0, 1, 0};
                row(&w, "GameSpriteNumber, coins",
                    GameSpriteNumber::create(1280, coin, std::string("UIElement/UINumber/JumpNumber.png")),
                    y);
                row(&w, "GameSpriteNumber, crystals",
                    GameSpriteNumber::create(36, crystal, std::string("UIElement/UINumber/ManiNumber.png")),
                    y - 60);
                row(&w, "SpriteNum, spacing 5", SpriteNum::defaultCreateA(350, UiKit::points(5)), y - 120);
                row(&w, "SpriteNum, spacing -5", SpriteNum::defaultCreateA(350, UiKit::points(-5)), y - 180);
                row(&w, "SpriteNum, multiplier", SpriteNum::createLightPurple(1000, 0), y - 240);
                ProgressBarControl* bar = ProgressBarControl::createWithSprites(
                    UiKit::sprite("VolumeSliderBackground.png", kModule),
                    UiKit::sprite("UIElement/UIpng/EdgeCrystalProgress.png", kModule));
                if (bar == nullptr) return false;
                bar->setMaxValue(100);
                bar->setValue(65);
                row(&w, "ProgressBarControl", bar, y - 300);
                put(&w, ttf("65 / 100", 20, engine::Color3B::WHITE), 420 + bar->getContentSize().width / 2,
                    y - 300);
                PagePointControl* dots = PagePointControl::create(7, 3);
                if (dots == nullptr) return false;
                dots->setCurPagePoint(4);
                row(&w, "PagePointControl", dots, y - 360, 432);
                return true;
            }),
        point);
}

engine::MenuItem* stake(const std::string& text, int index) {
    engine::Sprite* normal = UiKit::sprite("small_btn_normal.png", kModule);
    engine::Sprite* selected = UiKit::sprite("small_btn_selected.png", kModule);
    // Both faces are needed, so a missing picture gives no item at all instead of one with a
    // single state.
    if (normal == nullptr || selected == nullptr) return nullptr;
    // The item's own callback does nothing; it exists to be chosen within the RadioMenu of
    // controlsBoard.
    auto* item = engine::MenuItemSprite::create(normal, selected, [](engine::Ref*) {});
    put(item, buttonWord(text), item->getContentSize().width / 2, item->getContentSize().height / 2 + 3);
    item->setName("gallery.controls.stake." + std::to_string(index));
    return item;
}

void controlsBoard(UiGallery& gallery, const engine::Vec2& point) {
    openWindow(
        gallery, WindowsA::ActType_Scaling,
        widgetBoard(
            "CONTROLS",
            [&gallery](UiGalleryWindow& w, float y) {
                const float cx = w.getContentSize().width / 2 + 26;
                auto* big = MenuItemBoxWithIconAndLabel::create(
                    UiKit::sprite("MainSceneBigIconBox.png", kModule),
                    UiKit::sprite("IconFreeCoins.png", kModule), ttf("Free coins", 22),
                    [&gallery](engine::Ref*) { notice(gallery.getStage(), "Free coins!"); });
                auto* little = MenuItemLittleBoxWithLabel::create(
                    UiKit::sprite("WindowMenuContentSmallBox.png", kModule), ttf("Help", 26),
                    [&gallery](engine::Ref*) { notice(gallery.getStage(), "Help opens here"); });
                auto* unlock = UnlockMenuItem::create(
                    UiKit::sprite("SelectSceneUnlock.png", kModule),
                    UiKit::sprite("SelectSceneUnlock.png", kModule),
                    [&gallery](engine::Ref*) { notice(gallery.getStage(), "Unlocked"); });
                // The three items are checked together before any of them is used, because the
                // lines below call methods on each.
                if (big == nullptr || little == nullptr || unlock == nullptr) return false;
                big->setLabel(ttf("Free coins", 22));
                // Has to follow setLabel: getLabel then returns the new label, and that is the one
                // to be moved.
                big->getLabel()->setPositionY(big->getContentSize().height / 2 - 62);
                big->setName("gallery.controls.box");
                little->setName("gallery.controls.little");
                unlock->setName("gallery.controls.unlock");
                // Item positions are relative to the menu, which stands at (cx, y - 80), so the
                // three columns lie at cx - 210, cx and cx + 210. The captions below are children
                // of the window and repeat those columns as absolute positions; move both
                // together.
                engine::Menu* menu = engine::Menu::create(big, little, unlock);
                big->setPosition(-210, 0);
                little->setPosition(0, 20);
                unlock->setPosition(210, 20);
                menu->setPosition(cx, y - 80);
                w.addChild(menu, 5);
                const engine::Color3B captionInk(140, 90, 50);
                put(&w, ttf("MenuItemBoxWith-\nIconAndLabel", 15, captionInk), cx - 210, y - 190);
                put(&w, ttf("MenuItemLittle-\nBoxWithLabel", 15, captionInk), cx, y - 190);
                put(&w, ttf("UnlockMenuItem", 15, captionInk), cx + 210, y - 190);

                RadioMenu* stakes = RadioMenu::create(stake("x10", 1), stake("x50", 2), stake("x100", 3));
                if (stakes == nullptr) return false;
                stakes->alignItemsHorizontally(20);
                // Starts with one stake already chosen. Index 1 is the second item passed to
                // create, "x50".
                stakes->setSelectedItem_(static_cast<engine::MenuItem*>(stakes->getChildren()[1]));
                stakes->setPosition(cx, y - 250);
                w.addChild(stakes, 5);
                put(&w, ttf("RadioMenu", 16, engine::Color3B(140, 90, 50)), cx, y - 295);

                engine::Sprite* edit = UiKit::sprite("ExchangeCodeEditBox.png", kModule);
                CursorTextField* field = CursorTextField::textFieldWithPlaceHolder(" ", kFont, 26);
                // Both are needed from here on: the field's position is computed from the width of
                // the box picture.
                if (edit == nullptr || field == nullptr) return false;
                put(&w, edit, cx, y - 350);
                // The limit is set before the text. The sample text has 10 characters, so 6 more
                // can be typed.
                field->setMaxLength(16);
                field->setColor(kInk);
                field->setInputStrng("ZOMBIE2026");
                // Starts 16 to the right of the picture's left edge: for a picture 300 wide that
                // is cx - 134. The z of 6 keeps the text above the picture, which put added at its
                // default of 5.
                put(&w, field, cx - edit->getContentSize().width / 2 + 16, y - 350, engine::Vec2(0, 0.5f), 6);
                // The field is opened for typing as part of building the board, without waiting
                // for a tap on it.
                field->openIME();
                put(&w, ttf("CursorTextField", 16, engine::Color3B(140, 90, 50)), cx, y - 395);
                return true;
            }),
        point);
}

// ---- bad input --------------------------------------------------------------------------------

void longTexts(UiGallery& gallery, const engine::Vec2&) {
    notice(gallery.getStage(),
           "A notice whose one line of text is far too long for the screen: the box wraps it onto more "
           "lines instead of running off both edges, and still closes after three seconds.",
           3.0f, 0.0f, false);
    UiGalleryWindow::Setup setup;
    setup.title = "A TITLE FAR TOO LONG FOR ITS RIBBON";
    setup.mask = false;
    setup.content = [](UiGalleryWindow& w) {
        put(&w, ttf("The title above is shrunk onto its ribbon.", 24), w.getContentSize().width / 2, 220);
        return w.windowsMenuBoxes(1, closer(w), std::string("OK"), nullptr, std::string());
    };
    openWindow(gallery, WindowsA::ActType_Scaling, std::move(setup), engine::Vec2::ZERO);
}

void emptyTexts(UiGallery& gallery, const engine::Vec2&) {
    UiGalleryWindow::Setup setup;
    setup.title = "";
    setup.content = [](UiGalleryWindow& w) {
        put(&w, ttf("An empty title shows no ribbon; the empty notice is a small board.", 22, kInk, 560),
            w.getContentSize().width / 2, 250);
        return w.windowsMenuBoxes(1, closer(w), std::string(""), nullptr, std::string());
    };
    openWindow(gallery, WindowsA::ActType_Scaling, std::move(setup), engine::Vec2::ZERO);
    notice(gallery.getStage(), "", 2.0f, -250, false);
}

void missingPictures(UiGallery& gallery, const engine::Vec2&) {
    // Each of these fails with one log line and draws nothing; the gallery says so.
    const bool number =
        GameSpriteNumber::create(7, TextureInfo{33, 38, 0, 0, 1, 0},
                                 std::string("UIElement/UINumber/NoSuchStrip.png")) != nullptr;
    // As with the number strip above, only whether something was returned matters here. The result
    // is compared with null and not added to any node.
    const bool board =
        MsgContentBoardProvider::getInstance()->getMsgBoard(9, engine::Size(100, 100)) != nullptr;
    const bool bar =
        ProgressBarControl::createWithSprites(UiKit::sprite("NoSuchTrack.png", kModule), nullptr) != nullptr;
    const bool item =
        UnlockMenuItem::create(UiKit::sprite("NoSuchButton.png", kModule), nullptr, nullptr) != nullptr;
    // The answers are counted instead of assumed, so the box reports what really happened: 0 when
    // all four refuse, 2 if, for example, the number and the bar were made after all.
    const int made = (number ? 1 : 0) + (board ? 1 : 0) + (bar ? 1 : 0) + (item ? 1 : 0);
    SolidMsgBox* box = SolidMsgBox::create(
        ttf("Four widgets asked for pictures that are not in the package.\n" + std::to_string(made) +
                " of them were made; each missing picture wrote one log line.",
            24, kInk, 480),
        bmf("MISSING"), true, false, 1, buttonWord("OK"), closesBox());
    showBox(gallery, box);
}

void zeroRows(UiGallery& gallery, const engine::Vec2& point) {
    UiGalleryWindow::Setup setup;
    setup.title = "NO MISSIONS";
    setup.fillVertical = [](UiGalleryWindow& w) {
        GameBaseDataSource* source = GameBaseDataSource::create("", "", 4, 1);
        w.setVerticalDataSource(source);
        return source != nullptr;
    };
    setup.fillHorizontal = [](UiGalleryWindow& w) {
        auto* container = WindowsAHorizontalTableContainer::create(engine::Size(600, 100), 0, 10);
        if (container == nullptr) return false;
        container->clearAllData();
        container->arrangeData(0);
        w.setHorizontalContainer(container);
        return true;
    };
    setup.content = [](UiGalleryWindow& w) {
        const engine::Size size = w.getContentSize();
        const bool tables =
            w.windowsVerticalTable(true, true, engine::Size(600, 150), engine::Vec2(69, 190), 3) &&
            w.windowsHorizontalTable(true, engine::Size(600, 100), engine::Vec2(69, 80), 3);
        put(&w, ttf("Both tables here have no rows: nothing to scroll, nothing breaks.", 22, kInk, 560),
            size.width / 2, 265);
        return tables;
    };
    openWindow(gallery, WindowsA::ActType_Scaling, std::move(setup), point);
}

void tabOutOfRange(UiGallery& gallery, const engine::Vec2& point) {
    UiGalleryWindow::Setup setup;
    setup.title = "";
    setup.content = [](UiGalleryWindow& w) {
        std::vector<engine::Node*> labels = {ttf("One", 24, engine::Color3B::WHITE),
                                             ttf("Two", 24, engine::Color3B::WHITE),
                                             ttf("Three", 24, engine::Color3B::WHITE)};
        if (!w.windowsTabMenusWithChangeOpacity(
                true, [](engine::Ref*) {}, labels, false, 4, 500))
            return false;
        for (int bad : {0, -3, 4, 99}) w.setSelectedTabMenuWithChangeOpacity(bad);
        put(&w,
            ttf("Tabs 0, -3, 4 and 99 were asked for; tab " + std::to_string(w.getSelectedTab()) +
                    " is still selected.",
                24, kInk, 560),
            w.getContentSize().width / 2, 240);
        return w.windowsMenuBoxes(1, closer(w), std::string("OK"), nullptr, std::string());
    };
    openWindow(gallery, WindowsA::ActType_Scaling, std::move(setup), point);
}

void closeTopmost(engine::Node* node, bool& done) {
    // Works on a copy, so the loop does not depend on what closing something does to the node's
    // own list. It runs from the last child to the first, treating the end of the list as the top,
    // and `done` stops every level of the recursion after one close.
    std::vector<engine::Node*> children(node->getChildren());
    for (auto it = children.rbegin(); it != children.rend() && !done; ++it) {
        engine::Node* child = *it;
        // A hidden child is passed over together with everything inside it.
        if (!child->isVisible()) continue;
        if (auto* window = dynamic_cast<WindowsA*>(child)) {
            closeTopmost(window, done);  // a window slid in over it goes first
            // A window that is already on its way out does not use up the key press. With a child
            // window open, the first press closes the child; a second press while the child is
            // still closing skips it and closes the parent.
            if (!done && !window->isClosing() && !window->isCloseRequested()) {
                window->closeWindow();
                done = true;
            }
        } else if (auto* box = dynamic_cast<TransparentMsgBox*>(child)) {
            // A box that has already asked to be removed is skipped, and the search goes on to
            // what lies below it. Children that are neither windows nor boxes, such as the index
            // menus, are not searched.
            if (!box->isCloseRequested()) {
                box->msgBoxDisappear();
                done = true;
            }
        }
    }
}
}  // namespace

// ---- index ------------------------------------------------------------------------------------

bool UiGallery::loadResources() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    // This sheet is required: without it the function returns false and createScene gives no
    // scene.
    bool ok = frames->addSpriteFramesWithFile("UIElement/MsgBox/MsgBoxBoard.plist");
    if (!ok) {
        engine::log(
            engine::LogLevel::Error, kModule,
            "the common sheet UIElement/MsgBox/MsgBoxBoard.plist is missing: build the resources target");
        return false;
    }
    // This sheet is optional. Failing to load it is logged as a warning and the result stays true,
    // because put leaves out pictures that are missing.
    if (!frames->addSpriteFramesWithFile("UIElement/UIpng/MainMenuRes.plist"))
        engine::log(engine::LogLevel::Warn, kModule,
                    "the main-menu sheet is missing: the icons will be left out");
    return true;
}

engine::Scene* UiGallery::createScene() {
    // Comes first because creating the gallery also builds the index, and its buttons take their
    // pictures from the frames loaded here.
    if (!loadResources()) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    UiGallery* gallery = UiGallery::create();
    if (scene == nullptr || gallery == nullptr) return nullptr;
    scene->addChild(gallery);
    return scene;
}

bool UiGallery::init() {
    if (!GameLayerBase::init()) return false;
    // Set before anything else is built: the stage copies this size, and buildIndex computes its
    // positions from it.
    setContentSize(UiKit::designSize());
    setTouchEnabled(true);
    // Needed for keyBackClicked to be called.
    setKeypadEnabled(true);
    stage_ = GameLayerBase::create();
    if (stage_ == nullptr) return false;
    stage_->setContentSize(getContentSize());
    // The stage must be stored and attached before buildIndex runs, which adds everything it makes
    // to stage_.
    addChild(stage_, 0, kStageTag);
    buildIndex();
    return true;
}

void UiGallery::onEnter() {
    GameLayerBase::onEnter();
    // As the scene's root, the gallery is in the router's ordinary list.
    if (!isRouterRegistered()) UITouchDispatcher::getInstance()->AddDelegate(this);
}

void UiGallery::keyBackClicked() {
    // The result is not used: when nothing is open, the back key does nothing and the index stays.
    bool done = false;
    closeTopmost(stage_, done);
}

bool UiGallery::openExhibit(const std::string& name) {
    for (const Exhibit& exhibit : exhibits_) {
        if (exhibit.name != name) continue;
        // There is no pressed button to start from, so the middle of the gallery serves as the
        // start point. True means that the exhibit was found and its function was called, not that
        // its window could be built.
        exhibit.open(*this, engine::Vec2(getContentSize().width / 2, getContentSize().height / 2));
        return true;
    }
    // Also the answer for an exhibit that addSection left out because its label or plate was
    // missing.
    return false;
}

void UiGallery::addSection(const std::string& heading, const std::vector<Exhibit>& exhibits, float y,
                           const char* plate) {
    const float width = getContentSize().width;
    put(stage_, StrokeLabelTTF::create(heading, kFont, 24, 2, engine::Color3B(20, 30, 50)), 40, y + 62,
        engine::Vec2(0, 0.5f));
    engine::Menu* menu = engine::Menu::create();
    const float step = 138;
    // Seven slots of 138 are centred on the screen: slot 0 is 414 left of the middle, slot 3 on it
    // and slot 6 is 414 to the right. Shorter sections start at the same slot 0, so the columns
    // line up; an eighth exhibit would stand 552 to the right.
    const float x0 = width / 2 - step * 3;
    for (std::size_t i = 0; i < exhibits.size(); ++i) {
        // Copied because the callback below keeps it after the list passed in by buildIndex is
        // gone.
        const Exhibit exhibit = exhibits[i];
        engine::LabelTTF* label = ttf(exhibit.label, 18, engine::Color3B::WHITE);
        engine::Sprite* box = UiKit::sprite(plate, kModule);
        // Leaves this slot empty without moving the others, since x is computed from i, and keeps
        // the exhibit out of exhibits_.
        if (label == nullptr || box == nullptr) continue;
        const float room = box->getContentSize().width - 14;
        // Long labels are shrunk to fit with 7 free on each side, and short ones are not enlarged.
        // On a plate 124 wide the room is 110, so a label of 137.5 is scaled by 0.8.
        if (label->getContentSize().width > room) label->setScale(room / label->getContentSize().width);
        auto* item = MenuItemLittleBoxWithLabel::create(box, label, nullptr);
        // The callback needs the item itself, so it can be set only after the item exists; that is
        // why create gets a null callback. The plain pointer stays valid because the callback
        // belongs to that same item.
        item->setCallback([this, exhibit, item](engine::Ref*) {
            const engine::Vec2 centre = item->convertToWorldSpace(
                engine::Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2));
            // The item's position is relative to its menu, while windows open in the stage's
            // space, so the centre goes through world coordinates.
            exhibit.open(*this, stage_->convertToNodeSpace(centre));
        });
        item->getLabel()->setPositionY(item->getContentSize().height / 2 + 2);
        item->setName(exhibit.name);
        item->setPosition(x0 + step * static_cast<float>(i), 0);
        menu->addChild(item);
        // Recorded only once the button is complete, so the names known to openExhibit match the
        // buttons on the stage.
        exhibits_.push_back(exhibit);
    }
    // With the menu at x 0, the x values given to the items are stage coordinates, and the whole
    // row is placed by `y` alone.
    menu->setPosition(0, y);
    stage_->addChild(menu, 1);
}

void UiGallery::buildIndex() {
    const engine::Size size = getContentSize();
    // The background at z -10 lies under the band at -9, and both lie under the section menus at
    // 1. If either cannot be created, it is left out and the index still works.
    if (GameColorLayerBase* background =
            GameColorLayerBase::create(engine::Color4B(46, 74, 98, 255), size.width, size.height))
        stage_->addChild(background, -10);
    if (GameColorLayerBase* band =
            GameColorLayerBase::create(engine::Color4B(30, 50, 70, 255), size.width, 96)) {
        band->setPosition(0, size.height - 96);
        stage_->addChild(band, -9);
    }
    // 48 is half of the band's height of 96, so the title is centred in it.
    put(stage_, StrokeLabelTTF::create("UI GALLERY", kFont, 40, 3, engine::Color3B(20, 20, 40)),
        size.width / 2, size.height - 48);
    put(stage_,
        ttf("Tap an exhibit. Close it with its own button or the back key.", 20,
            engine::Color3B(220, 230, 240)),
        size.width / 2, 40);

    // Rows are 140 apart (560, 420, 280, 140), which leaves room for the headings that addSection
    // puts 62 above each row. The first string of an entry is both the button's name and the key
    // for openExhibit; the first match wins, so names must be unique.
    addSection("Windows",
               {{"gallery.window.normal", "Settings", normalWindow},
                {"gallery.window.title", "Missions", missionWindow},
                {"gallery.window.big", "Big: shop", shopWindow},
                {"gallery.window.new", "New: rewards", rewardWindow},
                {"gallery.window.slide", "Slide in", helpWindow},
                {"gallery.window.grow", "Grow", growWindow},
                {"gallery.window.turn", "Turn", turnWindow}},
               560, "small_btn_normal.png");
    // Exhibits that need just one or two calls are written as lambdas with the same signature as
    // the named functions.
    addSection("Message boxes",
               {{"gallery.box.notice", "Notice",
                 [](UiGallery& g, const engine::Vec2&) {
                     notice(g.getStage(), "Not enough coins for this weapon.");
                 }},
                {"gallery.box.notices", "Two notices",
                 [](UiGallery& g, const engine::Vec2&) {
                     // The two notices run independently: the upper one closes after 2 seconds and
                     // the lower one after 3. Neither has a mask, so the second does not darken
                     // the first.
                     notice(g.getStage(), "Shared! 500 coins are on their way.", 2.0f, 60, false);
                     notice(g.getStage(), "Not enough crystals.", 3.0f, -60, false);
                 }},
                {"gallery.box.one", "One button", oneButtonBox},
                {"gallery.box.exit", "Exit question", exitBox},
                {"gallery.box.solid", "Solid box", solidBox},
                {"gallery.box.solid2", "Solid, 2 buttons", solidTwoButtonBox}},
               420, "small_btn_normal.png");
    addSection("Widgets",
               {{"gallery.widgets.labels", "Labels", labelsBoard},
                {"gallery.widgets.numbers", "Numbers", numbersBoard},
                {"gallery.widgets.controls", "Controls", controlsBoard}},
               280, "small_btn_normal.png");
    addSection("Bad input",
               {{"gallery.bad.long", "Long texts", longTexts},
                {"gallery.bad.empty", "Empty texts", emptyTexts},
                {"gallery.bad.missing", "Missing pictures", missingPictures},
                {"gallery.bad.zero", "Zero rows", zeroRows},
                {"gallery.bad.tab", "Tab 0 and 99", tabOutOfRange}},
               140, "small_btn_normal.png");
}
