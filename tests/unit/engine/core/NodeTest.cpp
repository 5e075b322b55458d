// The node tree: order, transforms, conversions, drawing order, colour, life cycle.

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Layer.h"
#include "engine/core/LogCapture.h"
#include "engine/core/MoveBy.h"
#include "engine/core/Node.h"
#include "engine/core/Touch.h"
#include "support/LifecycleLogging.h"

using namespace engine;
using coretest::runFrames;

namespace {

// Builds small node trees and compares what they report with values worked out by hand. Some trees
// stand alone under a RefPtr; others hang from the fixture's running scene, which is needed where
// nodes must enter, run actions or be visited. New nodes belong to the current frame's autorelease
// pool, so a raw pointer is good while a parent, a RefPtr or that pool holds the node, and
// runFrames drains the pool. Probe nodes append to vectors in the test body, so the order of draws
// and life-cycle hooks can be compared as one list.
class NodeTest : public coretest::CoreTest {};

// Reads the children in stored order without sorting them, so the lists below check that the
// parent itself keeps them in z order.
std::vector<int> tagsOf(const Node* parent) {
    std::vector<int> tags;
    for (const Node* child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

TEST_F(NodeTest, ZOrderTiesKeepArrivalOrderAndReorderMovesToTheBack) {
    RefPtr<Node> parent = Node::create();
    const int zs[] = {1, 0, 1, -1, 0};
    // Tags follow arrival, 1 to 5. Sorted by z this gives 4 (z -1), then 2 and 5 (z 0), then 1 and
    // 3 (z 1).
    for (int i = 0; i < 5; ++i) parent->addChild(Node::create(), zs[i], i + 1);
    EXPECT_EQ(tagsOf(parent.get()), (std::vector<int>{4, 2, 5, 1, 3}));
    // Tag 1 drops from z 1 to z 0 and queues behind 2 and 5, which is the place it already had,
    // just ahead of 3. The list stays the same although the z value changed.
    parent->reorderChild(parent->getChildByTag(1), 0);
    EXPECT_EQ(tagsOf(parent.get()), (std::vector<int>{4, 2, 5, 1, 3}));
    parent->getChildByTag(2)->setZOrder(0);  // same z again: goes behind its peers
    EXPECT_EQ(tagsOf(parent.get()), (std::vector<int>{4, 5, 1, 2, 3}));
    parent->removeChildByTag(5);
    EXPECT_EQ(tagsOf(parent.get()), (std::vector<int>{4, 1, 2, 3}));
    EXPECT_EQ(parent->getChildByTag(42), nullptr);
}

// One row holds the node's settings, the box expected in the parent's space, and a local point
// with the place it must map to. The point is needed because a box alone cannot tell a mirrored
// node from a plain one that covers the same area.
struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Rect boundingBox;
    Vec2 localPoint;
    Vec2 parentPoint;
};

// The anchor is a fraction of the size and lands on the position; scale applies before rotation,
// and positive angles turn clockwise with y pointing up. In the 90 degree row (20, 5) lies 10 to
// the right of the anchor, turns to 10 below it and lands on (100, 40). In the last row (10, 0)
// stretches to (20, 0) and then turns to (0, 20); rotating first would give (0, 10).
TEST_F(NodeTest, TransformsAndBoundingBoxesOfRotatedScaledAndMirroredNodes) {
    const std::vector<TransformCase> cases = {
        {"plain", {100, 50}, {0, 0}, {20, 10}, 1, 1, 0, {100, 50, 20, 10}, {20, 10}, {120, 60}},
        {"anchored middle", {100, 50}, {0.5f, 0.5f}, {20, 10}, 1, 1, 0, {90, 45, 20, 10}, {10, 5}, {100, 50}},
        {"scaled about the anchor",
         {100, 50},
         {0.5f, 0.5f},
         {20, 10},
         2,
         2,
         0,
         {80, 40, 40, 20},
         {20, 10},
         {120, 60}},
        {"rotated 90 clockwise",
         {100, 50},
         {0.5f, 0.5f},
         {20, 10},
         1,
         1,
         90,
         {95, 40, 10, 20},
         {20, 5},
         {100, 40}},
        {"mirrored in x", {100, 50}, {0, 0}, {20, 10}, -1, 1, 0, {80, 50, 20, 10}, {20, 0}, {80, 50}},
        {"mirrored in y about the top", {0, 0}, {0, 1}, {20, 10}, 1, -1, 0, {0, 0, 20, 10}, {0, 0}, {0, 10}},
        {"rotated and stretched", {0, 0}, {0, 0}, {10, 10}, 2, 1, -90, {-10, 0, 10, 20}, {10, 0}, {0, 20}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> node = Node::create();
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        // Boxes come back with positive sizes: the node mirrored in x starts at 80 with width 20,
        // not at 100 with width -20.
        const Rect box = node->getBoundingBox();
        EXPECT_NEAR(box.getMinX(), c.boundingBox.getMinX(), 1e-3);
        EXPECT_NEAR(box.getMinY(), c.boundingBox.getMinY(), 1e-3);
        EXPECT_NEAR(box.size.width, c.boundingBox.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.boundingBox.size.height, 1e-3);
        const Vec2 mapped = node->nodeToParentTransform().apply(c.localPoint);
        EXPECT_TRUE(mapped.fuzzyEquals(c.parentPoint, 1e-3f)) << mapped.x << "," << mapped.y;
    }
}

// A layer's position places its lower left corner even though its anchor is the middle. Scaling
// still works from that middle: the centre stays at (60, 70), the half size grows from 50 to 100,
// and the box then starts at (-40, -30).
TEST_F(NodeTest, LayersAndScenesPlaceTheirCornerAtTheirPosition) {
    RefPtr<Layer> layer = Layer::create();
    layer->setContentSize(Size(100, 100));
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(layer->getBoundingBox().equals(Rect(10, 20, 100, 100)));
    layer->setScale(2.0f);  // still scales about the anchor point
    EXPECT_TRUE(layer->getBoundingBox().equals(Rect(-40, -30, 200, 200)));
    EXPECT_EQ(scene->getContentSize(), Size(1024, 768));
}

TEST_F(NodeTest, NestedConversionsRoundTrip) {
    Node* parent = Node::create();
    parent->setPosition(512, 384);
    parent->setScale(2.0f);
    parent->setRotation(90.0f);
    scene->addChild(parent);
    Node* child = Node::create();
    child->setPosition(10, 0);
    child->setContentSize(Size(4, 4));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setScaleX(-1.0f);
    child->setRotation(30.0f);
    parent->addChild(child);

    // The parent doubles (10, 0) to (20, 0), turns it clockwise to (0, -20) and adds its position,
    // giving (512, 364). The child sits at that same point, and the AR variant measures from the
    // anchor, so its zero lands there too.
    EXPECT_TRUE(parent->convertToWorldSpace(Vec2(10, 0)).fuzzyEquals(Vec2(512, 364), 1e-3f));
    EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2::ZERO).fuzzyEquals(Vec2(512, 364), 1e-3f));
    // The child is mirrored and turned inside a scaled and turned parent, so an inverse that
    // misses a step fails the round trip. The tolerance is wider here because float error grows
    // with coordinates as large as 1000.
    const Vec2 points[] = {{0, 0}, {4, 4}, {-13.5f, 7.25f}, {1000, -300}};
    for (const Vec2& p : points) {
        EXPECT_TRUE(child->convertToNodeSpace(child->convertToWorldSpace(p)).fuzzyEquals(p, 1e-2f));
        EXPECT_TRUE(child->convertToWorldSpace(child->convertToNodeSpace(p)).fuzzyEquals(p, 1e-2f));
        EXPECT_TRUE(child->convertToNodeSpaceAR(child->convertToWorldSpaceAR(p)).fuzzyEquals(p, 1e-2f));
    }
    // The touch lies on the child's anchor, half of a 4 by 4 size: (2, 2) from the corner, (0, 0)
    // from the anchor.
    Touch touch;
    touch.setTouchInfo(0, Vec2(512, 364));
    EXPECT_TRUE(child->convertTouchToNodeSpace(&touch).fuzzyEquals(Vec2(2, 2), 1e-3f));
    EXPECT_TRUE(child->convertTouchToNodeSpaceAR(&touch).fuzzyEquals(Vec2(0, 0), 1e-3f));
}

// Records the draw order by tag. The drawn pointer must be set before the first visit, since draw
// uses it unchecked.
struct DrawProbe : Node {
    std::vector<int>* drawn = nullptr;
    void draw() override { drawn->push_back(getTag()); }
};

// The pool takes the first reference and the parent keeps the node alive after that, so callers
// get a borrowed pointer they must not release.
DrawProbe* probe(Node* parent, int z, int tag, std::vector<int>* drawn) {
    auto* node = new DrawProbe();
    node->autorelease();
    node->drawn = drawn;
    parent->addChild(node, z, tag);
    return node;
}

// Only z below 0 draws before the node itself; z 0 draws after it. That gives 11 and 14 in arrival
// order, then the root's 0, then 15 and 10. Hiding 12 also drops 13, whose own visible flag is
// untouched.
TEST_F(NodeTest, VisitDrawsNegativeChildrenThenSelfThenTheRestAndSkipsHiddenSubtrees) {
    std::vector<int> drawn;
    DrawProbe* root = probe(scene.get(), 0, 0, &drawn);
    probe(root, 1, 10, &drawn);
    probe(root, -1, 11, &drawn);
    DrawProbe* hidden = probe(root, 0, 12, &drawn);
    probe(hidden, 0, 13, &drawn);
    probe(root, -1, 14, &drawn);
    probe(root, 0, 15, &drawn);
    hidden->setVisible(false);
    root->setPosition(5, 6);
    scene->visit();
    EXPECT_EQ(drawn, (std::vector<int>{11, 14, 0, 15, 10}));
    // The position was set before the visit, so the world transform read after it must include the
    // move and agree with nodeToWorldTransform.
    EXPECT_TRUE(root->getWorldTransform().apply(Vec2::ZERO).fuzzyEquals(Vec2(5, 6), 1e-4f));
    EXPECT_TRUE(root->getChildByTag(10)->getWorldTransform() ==
                root->getChildByTag(10)->nodeToWorldTransform());
}

// With cascading on, a displayed channel is the node's own value times the parent's displayed one
// over 255: (128, 255, 255) under (255, 128, 0) shows (128, 128, 0). The flag counts per level, so
// the grandchild follows once its direct parent cascades too. The node's own opacity is kept apart
// and stays 255 while 0 is displayed.
TEST_F(NodeTest, ColourAndOpacityCascadeOnlyWhenEnabled) {
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setColor(Color3B(128, 255, 255));
    parent->setColor(Color3B(255, 128, 0));
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 255, 255));
    EXPECT_EQ(child->getDisplayedOpacity(), 255);

    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);

    parent->setOpacity(0);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);
    EXPECT_EQ(grandchild->getOpacity(), 255);
    // A late child takes on the inherited opacity in addChild itself; no frame or visit runs in
    // between.
    Node* late = Node::create();
    child->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 0);
}

using HookProbe = testsupport::LifecycleLogging<Node>;

HookProbe* hookProbe(const std::string& name, std::vector<std::string>* log) {
    auto* node = new HookProbe();
    node->autorelease();
    node->name = name;
    node->log = log;
    return node;
}

// Entering makes two passes, both children first; leaving makes two passes, both parent first.
// Adding a child to a parent outside the running scene fires nothing: its hooks wait until the
// parent enters.
TEST_F(NodeTest, LifeCycleHooksOnAddAndRemove) {
    std::vector<std::string> log;
    HookProbe* parent = hookProbe("parent", &log);
    parent->addChild(hookProbe("child", &log));
    EXPECT_TRUE(log.empty());  // not running yet
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_EQ(log,
              (std::vector<std::string>{"child.enter", "parent.enter", "child.entered", "parent.entered"}));

    log.clear();
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(parent->isRunning());
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent.exiting", "child.exiting", "parent.exit", "child.exit"}));
    EXPECT_EQ(parent->getReferenceCount(), 1u);  // still in this frame's pool
}

// The move covers one unit per frame, so both nodes stand at 10 when they leave. The kept action
// goes on to 20 after re-adding, while the cleaned node has no action left and stays at 10. The
// RefPtrs keep both alive while they have no parent.
TEST_F(NodeTest, RemoveWithCleanupStopsActionsWithoutCleanupKeepsThem) {
    RefPtr<Node> kept = Node::create();
    RefPtr<Node> cleaned = Node::create();
    for (Node* n : {kept.get(), cleaned.get()}) {
        scene->addChild(n);
        n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    }
    runFrames(10);
    kept->removeFromParentAndCleanup(false);
    cleaned->removeFromParent();
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
    scene->addChild(kept.get());
    scene->addChild(cleaned.get());
    runFrames(10);
    EXPECT_NEAR(kept->getPositionX(), 20.0f, 1e-3);
    EXPECT_NEAR(cleaned->getPositionX(), 10.0f, 1e-3);
}

TEST_F(NodeTest, AddingTwiceOrANullChildIsRefusedWithALogLine) {
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> other = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // Capturing starts after the valid add. A refused add must leave both trees as they were, so
    // the child stays with its first parent.
    LogCapture logs;
    other->addChild(child);
    parent->addChild(nullptr);
    EXPECT_TRUE(logs.contains("[Node] addChild of a node that already has a parent"));
    EXPECT_TRUE(logs.contains("[Node] addChild with a null child"));
    EXPECT_EQ(child->getParent(), parent.get());
    EXPECT_EQ(other->getChildrenCount(), 0u);
}

TEST_F(NodeTest, DestroyingAParentDetachesItsChildren) {
    RefPtr<Node> child = Node::create();
    {
        RefPtr<Node> parent = Node::create();
        parent->addChild(child.get());
        coretest::runFrames(1);  // drains the pool: the RefPtr is the parent's only owner
        EXPECT_EQ(child->getParent(), parent.get());
    }
    EXPECT_EQ(child->getParent(), nullptr);
    // The frame drained the child's pool reference and the dying parent gave up its own, which
    // leaves the test's RefPtr.
    EXPECT_EQ(child->getReferenceCount(), 1u);
}

}  // namespace
