#include <gtest/gtest.h>

#include "AppTestScene.h"
#include "app/CUtility.h"
#include "app/FitScene.h"
#include "app/GameColorLayerBase.h"
#include "app/GameLayer.h"
#include "app/GameLayerBase.h"
#include "app/GameLayerRGBA.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/LogCapture.h"
#include "engine/draw/Renderer.h"
#include "support/GameSingletons.h"

namespace {
// Writes one value into its display buffer every frame; counts the redraws.
class CounterLayer : public GameLayerBase {
public:
    static CounterLayer* create() {
        return engine::createWith<CounterLayer>([](CounterLayer& layer) { return layer.init(); });
    }
    void update(float dt) override {
        dataBuffer.clear();
        if (writing) dataBuffer << value;
        GameLayerBase::update(dt);
    }
    void reload() override { ++reloads; }
    uint32_t value = 0;
    bool writing = true;
    int reloads = 0;
};

class LayerBase : public AppTestScene {};
}  // namespace

TEST_F(LayerBase, RedrawsOnlyWhenTheDisplayValuesChange) {
    engine::RefPtr<CounterLayer> layer = CounterLayer::create();
    layer->writing = false;
    scene_->addChild(layer.get());
    frame();
    EXPECT_EQ(layer->reloads, 0);  // nothing written: nothing to show
    layer->writing = true;
    // The value is still 0, but four zero bytes differ from an empty buffer, so the first of these
    // frames redraws and the other four find no change.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(layer->reloads, 1);  // the first frame with data only
    layer->value = 7;
    frame();
    frame();
    EXPECT_EQ(layer->reloads, 2);
    layer->removeFromParent();  // leaving empties both buffers
    EXPECT_EQ(layer->getDataBuffer().size(), 0u);
}

TEST_F(LayerBase, RectAndVisibleByTag) {
    GameLayerBase* layer = GameLayerBase::create();
    layer->setContentSize(engine::Size(200, 100));
    layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layer->setPosition(engine::Vec2(300, 400));
    layer->setScale(2.0f);  // not applied
    // The anchor takes half the size off the position: 300 - 100 = 200 and 400 - 50 = 350. With
    // the scale applied it would be 400 by 200.
    EXPECT_EQ(layer->Rect(), engine::Rect(200, 350, 200, 100));
    engine::Node* child = engine::Node::create();
    layer->addChild(child, 0, 42);
    layer->setVisibleByTag(42, false);
    EXPECT_FALSE(child->isVisible());
    layer->setVisibleByTag(43, false);  // no such child: nothing happens
}

TEST_F(LayerBase, GameLayerNeedsABattleLayerFactory) {
    GameLayer::setBattleLayerFactory(nullptr);
    {
        engine::LogCapture logs;
        EXPECT_EQ(GameLayer::create(1), nullptr);
        EXPECT_TRUE(logs.contains("[GameLayer]"));
    }
    // This factory knows scene 2 only. A null result from it makes GameLayer::create return null
    // as well, as scene 1 shows.
    GameLayer::setBattleLayerFactory([](int sceneId) -> engine::Node* {
        if (sceneId != 2) return nullptr;
        engine::Node* battle = engine::Node::create();
        return battle;
    });
    EXPECT_EQ(GameLayer::create(1), nullptr);
    engine::RefPtr<GameLayer> root = GameLayer::create(2);
    ASSERT_TRUE(root);
    // The node made by the factory becomes a child of the layer under tag 0, which is how it can
    // be found again.
    engine::Node* battle = root->getChildByTag(0);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getZOrder(), 1);
    scene_->addChild(root.get());  // entering: modal and touch-enabled
    EXPECT_TRUE(root->isTouchEnabled());
    EXPECT_EQ(UITouchDispatcher::getInstance()->getTopModal(), root.get());
    // Leaving the scene has to undo both steps of entering, or the dispatcher would keep a modal
    // layer that is no longer shown.
    root->removeFromParent();
    EXPECT_EQ(UITouchDispatcher::getInstance()->getTopModal(), nullptr);
    EXPECT_FALSE(root->isTouchEnabled());
    // The factory outlives this test's objects, so it is cleared for the tests that follow.
    GameLayer::setBattleLayerFactory(nullptr);
}

TEST_F(LayerBase, RgbaLayerCascadesToChildren) {
    GameLayerRGBA* layer = GameLayerRGBA::create();
    layer->setCascadeOpacityEnabled(true);
    layer->setOpacity(128);
    engine::Node* child = engine::Node::create();
    child->setOpacity(128);
    // No opacity is set after this call, so the parent's value has to reach the child because it
    // was added.
    layer->addChild(child);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);  // 128 x 128 / 255
    EXPECT_FALSE(layer->isOpacityModifyRGB());
}

TEST(CUtility, ScalesUpTheTreeAndAddsInTop) {
    engine::RefPtr<engine::Node> root = engine::Node::create();
    engine::Node* mid = engine::Node::create();
    engine::Node* leaf = engine::Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setScaleX(2.0f);
    mid->setScaleX(3.0f);
    leaf->setScaleX(0.5f);
    mid->setScaleY(4.0f);
    // The product includes the node itself and the root: 2 x 3 x 0.5 = 3 across, and 1 x 4 x 1 = 4
    // down.
    EXPECT_FLOAT_EQ(CUtility::getParentScaleX(leaf), 3.0f);
    EXPECT_FLOAT_EQ(CUtility::getParentScaleY(leaf), 4.0f);
    engine::Node* extra = engine::Node::create();
    CUtility::AddInTop(leaf, extra);
    // AddInTop climbs from the given node to the one without a parent and adds there, not to the
    // leaf or its direct parent.
    EXPECT_EQ(extra->getParent(), root.get());
}

TEST(FitScene, ScreenFitting) {
    struct Case {
        int width, height;
        float factorX, factorY, contentScale, fittedScaleX, fittedScaleY;
        bool sameSize;
        engine::Rect field;  // the whole design area at one scale, centred
    };
    const Case cases[] = {
        {1024, 768, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, true, {0, 0, 1024, 768}},
        // A full-screen picture grows on both axes alike: the art keeps its proportions.
        {1280, 720, 0.8f, 1.0666667f, 1.0666667f, 1.3333334f, 1.3333334f, false, {160, 0, 960, 720}},
        {800, 768, 1.28f, 1.0f, 1.28f, 1.28f, 1.28f, false, {0, 84, 800, 600}},
        {2048, 1536, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, false, {0, 0, 2048, 1536}},
    };
    for (const Case& c : cases) {
        testsupport::resetGameSingletons();
        FitScene* fit = FitScene::instance();
        fit->setFactor(c.width, c.height);  // before a design size: ignored
        EXPECT_EQ(fit->getRealSize(), engine::Size(0, 0));
        fit->setDesgin(1024, 768);
        fit->setFactor(c.width, c.height);
        EXPECT_FLOAT_EQ(fit->getFactor().x, c.factorX) << c.width;
        EXPECT_FLOAT_EQ(fit->getFactor().y, c.factorY) << c.width;
        EXPECT_FLOAT_EQ(fit->getContentScale(), c.contentScale) << c.width;
        EXPECT_FLOAT_EQ(engine::Director::getInstance()->getContentScaleFactor(), c.contentScale) << c.width;
        EXPECT_EQ(fit->isSameSize(), c.sameSize);
        EXPECT_EQ(fit->getDesginSize(),
                  c.sameSize ? engine::Size(1024, 768)
                             : engine::Size(static_cast<float>(c.width), static_cast<float>(c.height)));
        engine::RefPtr<engine::Node> picture = engine::Node::create();
        fit->fitContent(picture.get());
        EXPECT_FLOAT_EQ(picture->getScaleX(), c.fittedScaleX) << c.width;
        EXPECT_FLOAT_EQ(picture->getScaleY(), c.fittedScaleY) << c.width;

        const engine::Rect field = fit->getFieldRect();
        EXPECT_TRUE(field.origin.fuzzyEquals(c.field.origin, 0.01f)) << c.width;
        EXPECT_NEAR(field.size.width, c.field.size.width, 0.01f) << c.width;
        EXPECT_NEAR(field.size.height, c.field.size.height, 0.01f) << c.width;
        EXPECT_NEAR(fit->getFieldScale(), field.size.width / 1024.0f, 1e-5f) << c.width;
        // Design corners land on the field's corners; a touch maps back through the same transform.
        const engine::Vec2 top = fit->designToFrame(engine::Vec2(1024, 768));
        EXPECT_TRUE(top.fuzzyEquals(engine::Vec2(field.getMaxX(), field.getMaxY()), 0.01f)) << c.width;
        const engine::Vec2 inside(300, 250);
        EXPECT_TRUE(fit->frameToDesign(fit->designToFrame(inside)).fuzzyEquals(inside, 0.01f)) << c.width;
        // Entry points off the design stay off the frame by their scaled distance; inside, the field's.
        EXPECT_TRUE(fit->entryToFrame(inside).fuzzyEquals(fit->designToFrame(inside), 0.01f)) << c.width;
        const float scale = fit->getFieldScale();
        EXPECT_NEAR(fit->entryToFrame(engine::Vec2(-60, 150)).x, -60 * scale, 0.01f) << c.width;
        EXPECT_NEAR(fit->entryToFrame(engine::Vec2(1084, 150)).x, static_cast<float>(c.width) + 60 * scale,
                    0.01f)
            << c.width;
        EXPECT_NEAR(fit->entryToFrame(engine::Vec2(500, -40)).y, -40 * scale, 0.01f) << c.width;
    }
    testsupport::resetGameSingletons();
}

TEST(FitScene, LayerAndNodeFittingOnlyAtTheDesignSize) {
    FitScene* fit = FitScene::instance();
    fit->reset();
    fit->setDesgin(1024, 768);
    fit->setFactor(1024, 768);
    fit->setTextureFactor(0.5f, 2.0f);
    engine::RefPtr<engine::Node> layer = engine::Node::create();
    fit->fitLayer(layer.get());
    EXPECT_EQ(layer->getContentSize(), engine::Size(1024, 768));
    EXPECT_FLOAT_EQ(layer->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 2.0f);
    engine::RefPtr<engine::Node> node = engine::Node::create();
    node->setContentSize(engine::Size(100, 10));
    node->setPositionX(300);
    fit->fitNode(node.get());
    EXPECT_FLOAT_EQ(node->getPositionX(), 250.0f);
    testsupport::resetGameSingletons();
}

TEST(GameColorLayerBase, CornersFollowSizeColourAndOpacity) {
    engine::RefPtr<GameColorLayerBase> clear = GameColorLayerBase::create();
    // Without arguments the layer covers the window and is fully transparent.
    EXPECT_EQ(clear->getContentSize(), engine::Director::getInstance()->getWinSize());
    EXPECT_FLOAT_EQ(clear->getCornerColors()[0].a, 0.0f);
    EXPECT_EQ(clear->getBlendFunc(), engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(GameColorLayerBase().getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);  // before init

    engine::RefPtr<GameColorLayerBase> layer =
        GameColorLayerBase::create(engine::Color4B(51, 102, 255, 128), 100, 50);
    // The corners run (0, 0), (width, 0), (0, height), (width, height), so index 3 is the one
    // opposite the origin.
    EXPECT_EQ(layer->getCorners()[3], engine::Vec2(100, 50));
    EXPECT_FLOAT_EQ(layer->getCornerColors()[2].r, 0.2f);
    // The colour is not multiplied by the opacity: blue stays 1.0 at an alpha of about 0.5, which
    // fits the non-premultiplied blending that create sets. Red is 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(layer->getCornerColors()[2].b, 1.0f);
    EXPECT_FLOAT_EQ(layer->getCornerColors()[2].a, 128 / 255.0f);
    layer->setOpacity(255);
    layer->setColor(engine::Color3B(0, 0, 0));
    // Both setters refresh the stored corner colours at once, with no draw in between.
    EXPECT_FLOAT_EQ(layer->getCornerColors()[1].a, 1.0f);
    EXPECT_FLOAT_EQ(layer->getCornerColors()[1].r, 0.0f);
    layer->changeWidth(300);
    EXPECT_EQ(layer->getCorners()[1], engine::Vec2(300, 0));
    layer->changeWidthAndHeight(10, 20);
    EXPECT_EQ(layer->getContentSize(), engine::Size(10, 20));
    EXPECT_EQ(layer->getCorners()[2], engine::Vec2(0, 20));
}

TEST(GameColorLayerBase, DrawingWithoutARendererReportsTheFixedPlace) {
    engine::RefPtr<GameColorLayerBase> layer = GameColorLayerBase::create(engine::Color4B(255, 0, 0, 255));
    engine::Renderer* previous = engine::Renderer::current();
    engine::Renderer::setCurrent(nullptr);
    engine::LogCapture logs;
    layer->draw();
    // Restored before the checks, because a failing ASSERT returns from the test and would leave
    // later tests without a renderer.
    engine::Renderer::setCurrent(previous);
    ASSERT_EQ(logs.records().size(), 1u);
    EXPECT_EQ(logs.records()[0].level, engine::LogLevel::Error);
    // The number is part of the expected text, so it must stay 647 even when the drawing code
    // moves to another line.
    EXPECT_EQ(logs.records()[0].message, "GameLayerBase function:draw line:647");
}
