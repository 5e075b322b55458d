#include "zombies/LayoutAudit.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/InspectableWindow.h"
#include "engine/controls/MenuItem.h"
#include "engine/controls/ScrollView.h"
#include "engine/controls/TableViewCell.h"
#include "engine/core/Node.h"
#include "engine/draw/ClippingRectNode.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/Texture2D.h"

using nlohmann::json;

namespace {

using Item = LayoutAudit::Item;
using Kind = LayoutAudit::Kind;

// The pictures whose art carries words, by sprite-frame name or, for a picture of its own, by file.
constexpr const char* kWordedPictures[] = {
#include "zombies/WordedPictures.inc"
};

// Which sprites show a worded picture now: the cached frames of those names, and the files.
class WordedArt {
public:
    WordedArt() {
        auto* frames = engine::SpriteFrameCache::getInstance();
        for (const char* name : kWordedPictures) {
            const std::string file(name);
            if (file.find('/') != std::string::npos)
                files_.push_back(file);
            else if (engine::SpriteFrame* frame = frames->getSpriteFrameByName(file))
                frames_.emplace_back(frame, file);
        }
    }
    // The worded picture's name, or nothing.
    std::optional<std::string> nameOf(const engine::Sprite& sprite) const {
        for (const auto& [frame, name] : frames_)
            if (sprite.isFrameDisplayed(frame)) return name;
        if (const engine::Texture2D* texture = sprite.getTexture()) {
            const std::string& source = texture->getSourceFile();
            for (const std::string& file : files_)
                if (source.size() >= file.size() &&
                    source.compare(source.size() - file.size(), file.size(), file) == 0)
                    return file.substr(file.rfind('/') + 1);
        }
        return std::nullopt;
    }

private:
    std::vector<std::pair<engine::SpriteFrame*, std::string>> frames_;
    std::vector<std::string> files_;
};

// Where the walk is: the window, the nearest owner and the clipping view around the node.
struct Context {
    std::string window;
    bool inHud = true;
    int owner = -1;
    int windowItem = -1;  // the window item whose drawn area the art under it grows
    std::optional<engine::Rect> clip;
    LayoutAudit::Sides scrolls;
};

engine::Rect worldBox(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->nodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
}

std::optional<engine::Rect> intersection(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// The text a label shows, or nothing for a node that is no label.
std::optional<std::string> labelText(const engine::Node* node) {
    if (auto* ttf = dynamic_cast<const engine::LabelTTF*>(node)) return ttf->getString();
    if (auto* bitmap = dynamic_cast<const engine::LabelBMFont*>(node)) return bitmap->getString();
    return std::nullopt;
}

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// A sprite a text is drawn on directly (a badge, a card, a box's background).
bool isPlate(const engine::Node* node) {
    if (labelText(node)) return false;
    if (!dynamic_cast<const engine::Sprite*>(node) && !dynamic_cast<const engine::Scale9Sprite*>(node))
        return false;
    const auto& children = node->getChildren();
    return std::any_of(children.begin(), children.end(), [](const engine::Node* child) {
        const auto text = labelText(child);
        return text && !blank(*text) && child->isVisible();
    });
}

std::string shortText(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    if (line.size() > 40) line = line.substr(0, 37) + "...";
    return "\"" + line + "\"";
}

// The sides of a view past which it holds more than it shows now: a player can scroll what lies
// there into sight. A view at rest at its first row cannot bring a row cut at its start any further.
// A view opens at one of its ends; one at rest between them, not dragged and not gliding, was put
// there by the window, and the rows it cuts on both sides are what the player is shown.
LayoutAudit::Sides scrollableSides(const engine::ScrollView* view) {
    const auto way = view->getDirection();
    const bool across =
        way == engine::ScrollView::Direction::Horizontal || way == engine::ScrollView::Direction::Both;
    const bool down =
        way == engine::ScrollView::Direction::Vertical || way == engine::ScrollView::Direction::Both;
    const engine::Vec2 at = view->getContentOffset();
    const engine::Vec2 low = view->minContainerOffset(), high = view->maxContainerOffset();
    constexpr float slack = 0.5f;
    const bool moving = view->isDragging() || view->isDecelerating();
    LayoutAudit::Sides sides;
    sides.left = across && at.x < high.x - slack;
    sides.right = across && at.x > low.x + slack;
    if (sides.left && sides.right && !moving) sides.left = sides.right = false;
    sides.bottom = down && at.y < high.y - slack;
    sides.top = down && at.y > low.y + slack;
    if (sides.bottom && sides.top && !moving) sides.bottom = sides.top = false;
    return sides;
}

void narrowClip(Context& context, const engine::Rect& area, LayoutAudit::Sides scrolls) {
    context.clip = context.clip ? intersection(*context.clip, area).value_or(engine::Rect()) : area;
    context.scrolls.left |= scrolls.left;
    context.scrolls.right |= scrolls.right;
    context.scrolls.bottom |= scrolls.bottom;
    context.scrolls.top |= scrolls.top;
}

int add(std::vector<Item>& items, Kind kind, const Context& context, std::string node,
        const engine::Rect& box) {
    Item item;
    item.kind = kind;
    item.window = context.window;
    item.node = std::move(node);
    item.box = box;
    item.owner = context.owner;
    item.clip = context.clip;
    item.scrolls = context.scrolls;
    item.inHud = context.inHud;
    items.push_back(std::move(item));
    return static_cast<int>(items.size()) - 1;
}

// A window's box is the art drawn for it (its plates, ribbons and frames), not its layer's size,
// which often is the whole screen: a text past all of its art lies on whatever is behind the window.
struct Walk {
    WordedArt worded;
    std::vector<Item> items;
    std::vector<bool> hasArt;  // per item: a window's box holds its art already

    void growWindow(int window, const engine::Rect& art) {
        if (window < 0) return;
        if (hasArt.size() < items.size()) hasArt.resize(items.size(), false);
        engine::Rect& box = items[window].box;
        box = hasArt[window] ? box.unionWithRect(art) : art;
        hasArt[window] = true;
    }
};

void walk(engine::Node* node, Context context, Walk& state) {
    std::vector<Item>& items = state.items;
    if (!node->isVisible()) return;
    const engine::Rect box = worldBox(node);
    // A node faded out (to under an eighth, as one fading in starts) shows next to nothing itself;
    // its children still draw unless the fade cascades to them, which their own displayed opacity
    // then says.
    constexpr int kFaintest = 32;
    const bool sized =
        box.size.width >= 1 && box.size.height >= 1 && node->getDisplayedOpacity() >= kFaintest;
    if (auto* window = dynamic_cast<InspectableWindow*>(node)) {
        context.window = window->inspectClass();
        context.inHud = false;
        if (sized) {
            context.owner = context.windowItem = add(items, Kind::Window, context, context.window, box);
            items.back().besideHud = window->inspectBesideHud();
        }
    }
    if (const auto text = labelText(node)) {
        if (sized && !blank(*text)) add(items, Kind::Text, context, shortText(*text), box);
        return;
    }
    const bool art = dynamic_cast<engine::Sprite*>(node) || dynamic_cast<engine::Scale9Sprite*>(node);
    if (sized && art && !dynamic_cast<InspectableWindow*>(node)) state.growWindow(context.windowItem, box);
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sized && sprite) {
        if (const auto words = state.worded.nameOf(*sprite))
            add(items, Kind::Words, context, "picture " + *words, box);
        else if (context.owner >= 0)
            add(items, Kind::Picture, context, "picture", box);
    }
    if (sized && (dynamic_cast<engine::MenuItem*>(node) || !node->getName().empty()))
        context.owner = add(items, Kind::Button, context,
                            node->getName().empty() ? "unnamed button" : node->getName(), box);
    else if (sized && dynamic_cast<engine::TableViewCell*>(node))
        context.owner = add(items, Kind::Cell, context, "cell", box);
    else if (sized && isPlate(node))
        context.owner = add(items, Kind::Plate, context, "plate", box);
    if (auto* view = dynamic_cast<engine::ScrollView*>(node); view && view->isClippingToBounds())
        narrowClip(context, view->getViewRect(), scrollableSides(view));
    if (auto* clipper = dynamic_cast<engine::ClippingRectNode*>(node);
        clipper && clipper->isClippingEnabled())
        narrowClip(context, node->nodeToWorldTransform().apply(clipper->getClippingRegion()), {});
    for (engine::Node* child : node->getChildren()) walk(child, context, state);
}

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Text:
            return "text";
        case Kind::Button:
            return "button";
        case Kind::Plate:
            return "plate";
        case Kind::Cell:
            return "cell";
        case Kind::Window:
            return "window";
        case Kind::Words:
            return "picture with words";
        case Kind::Picture:
            return "picture";
    }
    return "box";
}

// How far `inner` reaches past `outer` on its worst side (0 or less when it fits).
float overrun(const engine::Rect& inner, const engine::Rect& outer) {
    return std::max({outer.getMinX() - inner.getMinX(), inner.getMaxX() - outer.getMaxX(),
                     outer.getMinY() - inner.getMinY(), inner.getMaxY() - outer.getMaxY()});
}

// How far a box reaches past the sides of its view that cannot scroll it into sight.
float cutOff(const engine::Rect& box, const engine::Rect& view, LayoutAudit::Sides scrolls) {
    float worst = 0;
    if (!scrolls.left) worst = std::max(worst, view.getMinX() - box.getMinX());
    if (!scrolls.right) worst = std::max(worst, box.getMaxX() - view.getMaxX());
    if (!scrolls.bottom) worst = std::max(worst, view.getMinY() - box.getMinY());
    if (!scrolls.top) worst = std::max(worst, box.getMaxY() - view.getMaxY());
    return worst;
}

// How deep two boxes lie on each other: the smaller of the shared width and height.
float overlap(const engine::Rect& a, const engine::Rect& b) {
    const auto shared = intersection(a, b);
    return shared ? std::min(shared->size.width, shared->size.height) : 0.0f;
}

// The part of an item a player can see: its box inside the view that clips it.
std::optional<engine::Rect> shown(const Item& item) {
    return item.clip ? intersection(item.box, *item.clip) : std::optional<engine::Rect>(item.box);
}

bool owns(const std::vector<Item>& items, int owner, int item) {
    for (int at = items[item].owner; at >= 0; at = items[at].owner)
        if (at == owner) return true;
    return false;
}

double rounded(float points) {
    return std::round(static_cast<double>(points) * 10) / 10;
}

void boundsFaults(const std::vector<Item>& items, int index, const engine::Rect& screen, float tolerance,
                  std::vector<LayoutAudit::Fault>& faults) {
    const Item& item = items[index];
    const auto visible = shown(item);
    if (!visible) return;  // scrolled out of its view
    const std::string kind = kindName(item.kind);
    auto fault = [&](std::string what, float by) {
        if (by > tolerance) faults.push_back({item.window, item.node, std::move(what), rounded(by)});
    };
    if (item.clip) fault(kind + " cut by its view", cutOff(item.box, *item.clip, item.scrolls));
    fault(kind + " runs off the screen", overrun(*visible, screen));
    if (item.kind == Kind::Text && item.owner >= 0) {
        const Item& owner = items[item.owner];
        // Text scrolled inside a view is held to the part of its owner the view shows.
        const auto ownerShown =
            item.scrolls.any() && item.clip ? intersection(owner.box, *item.clip) : shown(owner);
        if (ownerShown)
            fault("text runs past its " + std::string(kindName(owner.kind)) + " " + owner.node,
                  overrun(*visible, *ownerShown));
    }
}

// Texts (and pictures with words) against texts and buttons, buttons against buttons; plates, cells
// and windows may hold anything.
bool readable(Kind kind) {
    return kind == Kind::Text || kind == Kind::Button || kind == Kind::Words;
}
bool comparable(const Item& a, const Item& b) {
    return readable(a.kind) && readable(b.kind);
}

bool holds(const engine::Rect& outer, const engine::Rect& inner, float tolerance) {
    return overrun(inner, outer) <= tolerance;
}

// A picture that holds a picture with words whole, or is larger on both axes (a board, a ribbon, a
// card it is drawn on), is the ground the words are drawn on.
bool ground(const engine::Rect& under, const engine::Rect& words, float tolerance) {
    return holds(under, words, tolerance) ||
           (under.size.width > words.size.width && under.size.height > words.size.height);
}

// A picture with words against the other pictures of its button, plate, cell or window: one on part
// of the other hides words or art.
void wordsOnArt(const std::vector<Item>& items, int words, float tolerance,
                std::vector<LayoutAudit::Fault>& faults) {
    const Item& w = items[words];
    for (const Item& p : items) {
        if (p.kind != Kind::Picture || p.owner != w.owner || p.window != w.window) continue;
        if (ground(p.box, w.box, tolerance) || holds(w.box, p.box, tolerance)) continue;
        const auto wShown = shown(w), pShown = shown(p);
        if (!wShown || !pShown) continue;
        const float depth = overlap(*wShown, *pShown);
        if (depth > tolerance)
            faults.push_back({w.window, w.node, "picture with words overlaps a picture", rounded(depth)});
    }
}

// A box beside the screen's own controls against those controls.
void besideFaults(const std::vector<Item>& items, int window, float tolerance,
                  std::vector<LayoutAudit::Fault>& faults) {
    const Item& box = items[window];
    for (const Item& control : items) {
        if (!control.inHud || !readable(control.kind)) continue;
        const auto shownControl = shown(control);
        if (!shownControl) continue;
        const float depth = overlap(box.box, *shownControl);
        if (depth > tolerance)
            faults.push_back({box.window, box.node,
                              std::string("window covers ") + kindName(control.kind) + " " + control.node,
                              rounded(depth)});
    }
}

}  // namespace

std::vector<LayoutAudit::Item> LayoutAudit::collect(engine::Node* scene, const std::string& screenName) {
    if (!scene) return {};
    Context top;
    top.window = screenName;
    Walk state;
    walk(scene, top, state);
    return state.items;
}

std::vector<LayoutAudit::Fault> LayoutAudit::audit(const std::vector<Item>& items, const engine::Rect& screen,
                                                   float scale) {
    const float tolerance = kTolerance * scale;
    std::vector<Fault> faults;
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
        const Item& a = items[i];
        if (a.kind == Kind::Window && a.besideHud) besideFaults(items, i, tolerance, faults);
        if (a.kind == Kind::Words) wordsOnArt(items, i, tolerance, faults);
        if (!readable(a.kind)) continue;
        boundsFaults(items, i, screen, tolerance, faults);
        const auto aShown = shown(a);
        if (!aShown) continue;
        for (int j = i + 1; j < count; ++j) {
            const Item& b = items[j];
            if (b.window != a.window || !comparable(a, b)) continue;
            // A shadow or outline is the same text drawn again just behind it.
            if (a.kind == b.kind && a.kind != Kind::Button && a.node == b.node) continue;
            // A button's own label lies on it.
            if (owns(items, i, j) || owns(items, j, i)) continue;
            const auto bShown = shown(b);
            if (!bShown) continue;
            const float depth = overlap(*aShown, *bShown);
            if (depth > tolerance)
                faults.push_back(
                    {a.window, a.node,
                     std::string(kindName(a.kind)) + " overlaps " + kindName(b.kind) + " " + b.node,
                     rounded(depth)});
        }
    }
    return faults;
}

json LayoutAudit::report(const std::vector<Fault>& faults) {
    json list = json::array();
    for (const Fault& f : faults)
        list.push_back({{"window", f.window}, {"node", f.node}, {"what", f.what}, {"by", f.by}});
    return list;
}
