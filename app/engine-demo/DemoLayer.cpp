#include "DemoLayer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/CallFunc.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/core/EaseSineInOut.h"
#include "engine/core/FadeOut.h"
#include "engine/core/MoveBy.h"
#include "engine/core/Place.h"
#include "engine/core/RemoveSelf.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/RotateBy.h"
#include "engine/core/ScaleTo.h"
#include "engine/core/Sequence.h"
#include "engine/core/Spawn.h"
#include "engine/core/TintTo.h"
#include "engine/core/Touch.h"
#include "engine/draw/Animate.h"
#include "engine/draw/Animation.h"
#include "engine/draw/LayerColor.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/SpriteBatchNode.h"
#include "engine/draw/SpriteFrameCache.h"

using namespace engine;

namespace {
const char* const kTitleFont = "Font/HanYiYaYa.TTF";
const char* const kBodyFont = "Helvetica";

// Looks up a picture by its name in the loaded sheet. The builders use the result without a check,
// so the name must be one that DemoArt packs.
Sprite* frame(const char* name) {
    return Sprite::createWithSpriteFrameName(name);
}

LabelTTF* caption(const char* text, const Vec2& at) {
    LabelTTF* label = LabelTTF::create(text, kBodyFont, 16);
    label->setPosition(at);
    label->setColor(Color3B(230, 230, 255));
    return label;
}
}  // namespace

DemoLayer* DemoLayer::create() {
    return engine::createWith<DemoLayer>([](DemoLayer& layer) { return layer.init(); });
}

// Balances the retain calls in buildPaintCanvas. Both stay unset when the canvas could not be
// created, hence the checks.
DemoLayer::~DemoLayer() {
    if (brush_) brush_->release();
    if (fader_) fader_->release();
}

bool DemoLayer::init() {
    if (!Layer::init()) return false;
    // One known frame stands for the whole sheet: if it is absent, init fails before a builder
    // uses a missing sprite.
    if (!SpriteFrameCache::getInstance()->spriteFrameByName("zombie_0.png")) return false;
    buildBackground();
    buildSpriteRow();
    buildWalker();
    buildBoard();
    buildTimers();
    buildPaintCanvas();
    setTouchEnabled(true);
    setTouchMode(TouchMode::OneByOne);
    // Comes after the builders, since update works on the nodes they store.
    scheduleUpdate();
    return true;
}

// The negative z orders keep these layers behind everything added later at 0 or above.
void DemoLayer::buildBackground() {
    LayerColor* sky = LayerColor::create(Color4B(255, 255, 255, 255));
    sky->setCornerColor(LayerColor::TOP_LEFT, Color4B(40, 30, 90, 255));
    sky->setCornerColor(LayerColor::TOP_RIGHT, Color4B(90, 40, 110, 255));
    sky->setCornerColor(LayerColor::BOTTOM_LEFT, Color4B(20, 60, 80, 255));
    sky->setCornerColor(LayerColor::BOTTOM_RIGHT, Color4B(30, 20, 50, 255));
    addChild(sky, -10);

    // Only the top corners are recoloured, so the bottom keeps the darker base green and the strip
    // becomes a vertical gradient.
    LayerColor* ground = LayerColor::create(Color4B(40, 90, 40, 255), 1024, 150);
    ground->setCornerColor(LayerColor::TOP_LEFT, Color4B(120, 200, 110, 255));
    ground->setCornerColor(LayerColor::TOP_RIGHT, Color4B(120, 200, 110, 255));
    addChild(ground, -9);

    LayerColor* header = LayerColor::create(Color4B(0, 0, 0, 110), 1024, 90);
    // 678 plus the height of 90 reaches the top of the 768-high screen.
    header->setPosition(0, 678);
    addChild(header, -8);

    LabelTTF* title = LabelTTF::create("Engine demo", kTitleFont, 44);
    title->setAnchorPoint(Vec2(0, 0.5f));
    title->setPosition(30, 723);
    title->setColor(Color3B(255, 236, 160));
    addChild(title);

    score_ = LabelBMFont::create("SCORE: 0", "demo-font.fnt", 0, TextHAlignment::RIGHT);
    if (score_) {
        // Anchored at its right edge, so the growing number extends to the left and keeps its
        // 30-point margin.
        score_->setAnchorPoint(Vec2(1, 0.5f));
        score_->setPosition(994, 723);
        addChild(score_);
    }
}

void DemoLayer::buildSpriteRow() {
    // A batch draws its children with one texture, so only sprites from the sheet go in. The
    // captions have textures of their own and are added to the layer instead.
    SpriteBatchNode* row = SpriteBatchNode::create("demo-sheet.png");
    addChild(row, 1);
    struct Item {
        const char* text;
        float x;
    } items[] = {{"rotated", 90}, {"scaled", 230}, {"mirrored", 370}, {"tinted", 510}};
    for (const auto& item : items) addChild(caption(item.text, Vec2(item.x, 520)), 2);

    Sprite* spinning = frame("zombie_1.png");
    spinning->setPosition(90, 590);
    // A relative full turn ends at the angle where it began, so the repeat shows no jump.
    spinning->runAction(RepeatForever::create(RotateBy::create(7.0f, 360)));
    row->addChild(spinning);

    Sprite* pulsing = frame("zombie_2.png");
    pulsing->setPosition(230, 590);
    // ScaleTo works towards absolute sizes: the first pass starts from 1, later ones swing between
    // 0.8 and 1.5.
    pulsing->runAction(
        RepeatForever::create(Sequence::create(EaseSineInOut::create(ScaleTo::create(0.8f, 1.5f)),
                                               EaseSineInOut::create(ScaleTo::create(0.8f, 0.8f)))));
    row->addChild(pulsing);

    Sprite* mirrored = frame("zombie_3.png");  // stored turned in the sheet
    mirrored->setFlipX(true);
    mirrored->setScale(1.3f);
    mirrored->setPosition(370, 590);
    row->addChild(mirrored);

    Sprite* tinted = frame("zombie_0.png");
    tinted->setScale(1.3f);
    tinted->setPosition(510, 590);
    // The last step returns to white, which shows the picture in its own colours.
    tinted->runAction(RepeatForever::create(Sequence::create(TintTo::create(0.7f, 255, 80, 80),
                                                             TintTo::create(0.7f, 120, 160, 255),
                                                             TintTo::create(0.7f, 255, 255, 255))));
    row->addChild(tinted);

    for (int i = 0; i < 6; ++i) {
        Sprite* gem = frame(i % 2 ? "gem.png" : "star.png");
        gem->setPosition(610 + i * 60, 600 + (i % 2) * 10);
        gem->setRotation(i * 15.0f);
        // Up and down by the same 14 points brings the sprite back to its start. The durations
        // grow from 0.6 to 1.1 seconds across the row, so the six drift out of step.
        gem->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.6f + i * 0.1f, Vec2(0, 14)), MoveBy::create(0.6f + i * 0.1f, Vec2(0, -14)))));
        row->addChild(gem);
    }
    addChild(caption("sheet frames: plain, trimmed, turned", Vec2(760, 545)), 2);
}

void DemoLayer::buildWalker() {
    // The three walkers share this animation, but each runs an Animate of its own.
    Animation* walk = Animation::createWithFrameNameFormat("zombie_%d.png", 0, 4, 0.15f);
    if (!walk) return;
    for (int i = 0; i < 3; ++i) {
        Sprite* walker = frame("zombie_0.png");
        // Later walkers are smaller, lower and drawn behind: scales 1.6, 1.35 and 1.1 at heights
        // 120, 98 and 76, with z orders 3, 2 and 1.
        walker->setScale(1.6f - i * 0.25f);
        walker->setPosition(-60.0f - i * 140.0f, 120 - i * 22.0f);
        walker->runAction(RepeatForever::create(Animate::create(walk)));
        const float duration = 14.0f + i * 3.0f;
        // Runs beside the frame animation. The zero-length move takes back the 1200 points at
        // once, so every lap starts from the same x instead of drifting away.
        walker->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(duration, Vec2(1200, 0)), MoveBy::create(0.0f, Vec2(-1200, 0)))));
        addChild(walker, 3 - i);
    }
    addChild(caption("frame animation", Vec2(120, 20)), 4);
}

void DemoLayer::buildBoard() {
    // The rectangle is the middle third of the 48-pixel frame: the four 16 x 16 corners keep their
    // size, and at a width of 430 the middle stretches to 398.
    Scale9Sprite* board = Scale9Sprite::createWithSpriteFrameName("board.png", Rect(16, 16, 16, 16));
    if (!board) return;
    board->setPreferredSize(Size(430, 250));
    board->setPosition(250, 340);
    addChild(board, 1);

    LabelTTF* heading = LabelTTF::create("Nine-slice board", kTitleFont, 26);
    heading->setColor(Color3B(110, 55, 20));
    // Children use the board's own coordinates; 215 is half of its width.
    heading->setPosition(215, 215);
    board->addChild(heading);
    LabelTTF* body = LabelTTF::create(
        "Corners keep their size while the edges and the middle stretch. This text wraps inside a "
        "380 point box and is centred in it.",
        kBodyFont, 18, Size(380, 110), TextHAlignment::CENTER, TextVAlignment::CENTER);
    body->setColor(Color3B(70, 40, 20));
    body->setPosition(215, 120);
    board->addChild(body);
    LabelBMFont* gold = LabelBMFont::create("BITMAP FONT!", "demo-font.fnt");
    if (gold) {
        gold->setPosition(215, 40);
        gold->setScale(0.9f);
        board->addChild(gold);
    }
}

void DemoLayer::buildTimers() {
    Sprite* ringBack = frame("ring.png");
    ringBack->setPosition(560, 360);
    ringBack->setColor(Color3B(60, 60, 80));
    ringBack->setScale(1.6f);
    addChild(ringBack, 1);
    // The same picture lies over the darkened copy at the same position and scale, so the dark
    // ring shows wherever the timer has not reached.
    radial_ = ProgressTimer::create(frame("ring.png"));
    radial_->setType(ProgressTimer::Type::RADIAL);
    radial_->setPosition(560, 360);
    radial_->setScale(1.6f);
    addChild(radial_, 2);
    addChild(caption("radial timer", Vec2(560, 285)), 2);

    Sprite* barBack = frame("bar_back.png");
    barBack->setPosition(560, 230);
    barBack->setScale(1.4f);
    addChild(barBack, 1);
    bar_ = ProgressTimer::create(frame("bar_fill.png"));
    bar_->setType(ProgressTimer::Type::BAR);
    // The midpoint on the left edge with a change rate along x only makes the bar grow from left
    // to right at full height.
    bar_->setMidpoint(Vec2(0, 0.5f));
    bar_->setBarChangeRate(Vec2(1, 0));
    bar_->setPosition(560, 230);
    bar_->setScale(1.4f);
    addChild(bar_, 2);
    addChild(caption("bar timer", Vec2(560, 200)), 2);
}

void DemoLayer::buildPaintCanvas() {
    // Size and position recur as plain numbers: 150 and 130 are half the canvas, and fader_ and
    // the bounds in paint repeat 300 x 260. Change them together. On failure the brush and the
    // touch text are not created either, and their users check for that.
    canvas_ = RenderTexture::create(300, 260);
    if (!canvas_) return;
    canvasOrigin_ = Vec2(690, 200);
    canvas_->setPosition(canvasOrigin_ + Vec2(150, 130));
    canvas_->clear(0.08f, 0.06f, 0.14f, 0.85f);
    addChild(canvas_, 1);
    LayerColor* frameLine = LayerColor::create(Color4B(255, 230, 150, 255), 306, 266);
    // Three points larger on each side and one z order lower, so only a thin border shows around
    // the canvas.
    frameLine->setPosition(canvasOrigin_ - Vec2(3, 3));
    addChild(frameLine, 0);
    addChild(caption("render texture: touch to paint", Vec2(840, 180)), 2);
    brush_ = frame("star.png");
    // The brush and the fader never join the scene, so no parent keeps them alive. The retain
    // calls do, until the destructor releases them.
    brush_->retain();
    fader_ = LayerColor::create(Color4B(20, 15, 36, 40), 300, 260);
    fader_->retain();
    touchInfo_ = caption("touches: 0", Vec2(840, 478));
    addChild(touchInfo_, 2);
}

void DemoLayer::update(float dt) {
    time_ += dt;
    // Wraps after 100 / 17, about 5.9 seconds; at 10 seconds the value is 170 - 100 = 70.
    if (radial_) radial_->setPercentage(std::fmod(time_ * 17.0f, 100.0f));
    // The sine swings around 50, so the value stays within 0 to 100.
    if (bar_) bar_->setPercentage(50.0f + 50.0f * std::sin(time_ * 1.3f));
    if (score_) {
        char text[32];
        std::snprintf(text, sizeof text, "SCORE: %d", static_cast<int>(time_ * 120.0f));
        score_->setString(text);
    }
    // Old strokes fade away, so the canvas never fills up.
    if (canvas_ && fader_ && ++frames_ % 30 == 0) {
        // Every 30th update lays the fader over the canvas. Its alpha of 40 out of 255 hides about
        // 16 percent, so a stroke is down to roughly half after four passes.
        canvas_->begin();
        fader_->visit();
        canvas_->end();
    }
    // A comet circling the canvas paints by itself.
    if (canvas_ && static_cast<int>(time_ * 60.0f) % 3 == 0)
        paint(canvasOrigin_ + Vec2(150 + std::cos(time_ * 1.7f) * 110, 130 + std::sin(time_ * 2.3f) * 95));
}

// Stamps the brush once at a point given in layer coordinates, and ignores points outside the
// canvas. The touch (840, 330) becomes (150, 130), the centre. Angle, size and colour come from
// time_, so a slow stroke changes its look along the way.
void DemoLayer::paint(const Vec2& at) {
    if (!canvas_ || !brush_) return;
    const Vec2 local = at - canvasOrigin_;
    if (local.x < 0 || local.y < 0 || local.x > 300 || local.y > 260) return;
    brush_->setPosition(local);
    brush_->setRotation(std::fmod(time_ * 200.0f, 360.0f));
    brush_->setScale(0.6f + 0.3f * std::sin(time_ * 5.0f));
    // 160 plus or minus 95 stays within 65 to 255, so the casts cannot wrap. The shifts of 2.1 and
    // 4.2 are about a third of a turn each and keep the channels apart.
    brush_->setColor(Color3B(static_cast<std::uint8_t>(160 + 95 * std::sin(time_)),
                             static_cast<std::uint8_t>(160 + 95 * std::sin(time_ + 2.1f)),
                             static_cast<std::uint8_t>(160 + 95 * std::sin(time_ + 4.2f))));
    // Between begin and end, drawing goes into the texture. Nothing is cleared, so the stamps add
    // up to a stroke.
    canvas_->begin();
    brush_->visit();
    canvas_->end();
}

void DemoLayer::ripple(const Vec2& at) {
    Sprite* ring = frame("ring.png");
    ring->setPosition(at);
    ring->setScale(0.2f);
    ring->setColor(Color3B(255, 240, 120));
    // Growing and fading run together for 0.6 seconds. RemoveSelf must come last in the sequence,
    // as it takes the ring out of the layer; without it, finished rings would pile up unseen.
    ring->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.6f, 1.6f), FadeOut::create(0.6f)),
                                     RemoveSelf::create()));
    addChild(ring, 20);
    Sprite* spark = frame("spark.png");
    spark->setPosition(at);
    spark->setScale(2.5f);
    // Additive blending lets the spark brighten what is below it instead of covering it.
    spark->setBlendFunc(BlendFunc::ADDITIVE);
    spark->runAction(Sequence::create(FadeOut::create(0.4f), RemoveSelf::create()));
    addChild(spark, 21);
}

// Returning true claims the touch; in one-by-one mode its later moves and end are delivered only
// then. The whole screen is claimed, while paint itself sorts out points off the canvas.
bool DemoLayer::ccTouchBegan(Touch* touch, Event*) {
    ++touches_;
    if (touchInfo_) {
        char text[48];
        std::snprintf(text, sizeof text, "touches: %d at %.0f, %.0f", touches_, touch->getLocation().x,
                      touch->getLocation().y);
        touchInfo_->setString(text);
    }
    ripple(touch->getLocation());
    paint(touch->getLocation());
    return true;
}

// One stamp per event with nothing filled in between, so a fast drag leaves separate stars. A drag
// may leave the canvas and paint again on return.
void DemoLayer::ccTouchMoved(Touch* touch, Event*) {
    paint(touch->getLocation());
}

// Only the ripple marks the end, since the last move has already painted.
void DemoLayer::ccTouchEnded(Touch* touch, Event*) {
    ripple(touch->getLocation());
}
