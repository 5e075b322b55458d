/*
 * Puts short announcements over the battle: a boss warning, a formation warning and a banner for a
 * coming crowd. The two warnings share a path: warningBoard makes an empty board under a tag, the
 * method fills it with portraits and digits, and enterStayFade moves it in and removes it. The
 * banner has its own mask and movement and reports its end through a callback. All three return
 * the node they added, or null without a battle, and the nodes remove themselves.
 */
#include "battle/WaveAnnouncer.h"

#include <cstdio>

#include "app/FitScene.h"
#include "battle/BattleNumbers.h"
#include "battle/GameScene.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"
#include "ui/MsgContentBoardProvider.h"
#include "zombie/ZombieArt.h"

namespace {

// An empty name gives null instead of a lookup, so the "" from portraitFrame simply means no
// portrait.
engine::Sprite* frame(const char* name) {
    if (name == nullptr || *name == '\0') return nullptr;
    return ZombieArt::frameSprite(name);
}

// In from the right edge to the centre in 0.2 s, 2 s on screen, fading out in 0.5 s.
void enterStayFade(engine::Node* board, const engine::Size& design) {
    // The holder is anchored at its centre, so a start one full board width past the edge is out
    // of sight: on a 960 wide design a 460 board starts at 1420, its left edge at 1190.
    board->setPosition(design.width + board->getContentSize().width, design.height * 0.55f);
    // The holder draws nothing itself; without the cascade its fade would not reach the pictures
    // on it.
    board->setCascadeOpacityEnabled(true);
    board->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.2f, engine::Vec2(design.width / 2.0f, design.height * 0.55f)),
        engine::DelayTime::create(2.0f), engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
}

// Takes away a board still showing under the same tag, so two warnings of one kind never overlap.
// Child positions count from the holder's lower left corner, with the middle at (230, 95).
engine::Node* warningBoard(GameScene* battle, int tag) {
    if (engine::Node* old = battle->getChildByTag(tag)) old->removeFromParent();
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(engine::Size(460, 190));
    holder->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (engine::Scale9Sprite* board =
            MsgContentBoardProvider::getInstance()->getMsgBoard(MsgBoxBoard_A, engine::Size(460, 190))) {
        board->setPosition(230, 95);
        holder->addChild(board, 0);
    }
    battle->addChild(holder, 2150, tag);
    return holder;
}

}  // namespace

// The index is the zombie type itself, so the order of the names matters and entry 0 is only a
// filler. A new type needs its name at the end and a higher upper bound in the check below.
const char* WaveAnnouncer::portraitFrame(int type) {
    static const char* const names[] = {
        "",
        "ZombieAllBody_Child.png",
        "ZombieAllBody_Normal.png",
        "ZombieAllBody_LuFei.png",
        "ZombieAllBody_MeiMei.png",
        "ZombieAllBody_Duck.png",
        "ZombieAllBody_SkateBoard.png",
        "ZombieAllBody_Aunt.png",
        "ZombieAllBody_Cooker.png",
        "ZombieAllBody_BigGuy.png",
        "ZombieAllBody_Vendor.png",
        "ZombieAllBody_Car.png",
        "ZombieAllBody_Clown.png",
        "ZombieAllBody_Giant.png",
        "ZombieAllBody_BIRD.png",
        "ZombieHalfBody_VanTrel.png",  // the train
        "ZombieAllBody_Radio.png",
        "ZombieAllBody_Apple.png",
        "ZombieAllBody_SunFlower.png",
        "ZombieAllBody_Thief.png",
        "ZombieHalfBody_Giant.png",  // the gold zombie
        "ZombieAllBody_Dalishen.png",
        "ZombieAllBody_Guli.png",
        "ZombieAllBody_Huitailang.png",
        "ZombieAllBody_Vantrel.png",
        "ZombieAllBody_Monkey.png",
        "ZombieAllBody_Nangua.png",
        "ZombieAllBody_Wulian.png",
        "ZombieAllBody_Xueguai.png",
        "ZombieAllBody_Xixuegui.png",
    };
    return type >= 1 && type <= 29 ? names[type] : "";
}

engine::Node* WaveAnnouncer::showBossWarning(GameScene* battle, int zombieType, int bossFlag,
                                             int multiplier) {
    if (battle == nullptr) return nullptr;
    const engine::Size design = battle->getDesignSize();
    engine::Node* holder = warningBoard(battle, kTagBossWarning);
    // The reward line: "rewardmani" x multiplier beside a coin, the size label under it.
    if (engine::Sprite* reward = frame("rewardmani.png")) {
        reward->setPosition(245, 140);
        holder->addChild(reward, 2);
    }
    if (engine::Node* digits = BattleNumbers::digitRow("OrangeNum_%d.png", multiplier, 1.0f, 0.0f)) {
        digits->setPosition(280, 118);
        holder->addChild(digits, 2);
    }
    // A flag of 4 or more is the super boss, 3 the big one, and every other value, even 0, the
    // small one.
    const char* label = bossFlag >= 4 ? "superboss.png" : bossFlag == 3 ? "bigboss.png" : "smallboss.png";
    if (engine::Sprite* size = frame(label)) {
        float scale = bossFlag >= 4 ? 0.6f : bossFlag == 3 ? 0.85f : 1.0f;
        const float width = size->getContentSize().width;
        // A 500 wide label at 0.6 would take 300, so its scale becomes 0.54 and it takes 270.
        // Centred at 320, it then spans 185 to 455 on the 460 wide board.
        if (width * scale > 270.0f) scale = 270.0f / width;  // the ribbon keeps to the board's right half
        size->setScale(scale);
        size->setPosition(320, 52);
        holder->addChild(size, 2);
    }
    if (engine::Sprite* portrait = frame(portraitFrame(zombieType))) {
        portrait->setScale(1.3f);
        const engine::Size body = portrait->getContentSize();
        // Limits tall bodies to a height of 230: a body of 200 would reach 260 at 1.3, so it gets
        // 1.15. With the anchor at the feet, the portrait grows upwards only and may rise above
        // the board.
        if (body.height * 1.3f > 230.0f) portrait->setScale(230.0f / body.height);
        portrait->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        portrait->setPosition(100, 10);
        holder->addChild(portrait, 3);
    }
    enterStayFade(holder, design);
    return holder;
}

engine::Node* WaveAnnouncer::showFormationWarning(GameScene* battle, int warningKind, int leaderType,
                                                  int escortType) {
    if (battle == nullptr) return nullptr;
    const engine::Size design = battle->getDesignSize();
    engine::Node* holder = warningBoard(battle, kTagFormationWarning);
    const int escorts = warningKind - 14;  // 16 -> 2, 17 -> 3, 18 -> 4
    if (engine::Sprite* leader = frame(portraitFrame(leaderType))) {
        leader->setScale(1.1f);
        leader->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        leader->setPosition(95, 12);
        holder->addChild(leader, 3);
    }
    // Escorts stand 60 apart with every second one 12 higher: four of them are at (200, 25), (260,
    // 37), (320, 25) and (380, 37). A kind of 14 or less draws none.
    for (int i = 0; i < escorts; ++i)
        if (engine::Sprite* escort = frame(portraitFrame(escortType))) {
            escort->setScale(0.55f);
            escort->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            escort->setPosition(200.0f + 60.0f * static_cast<float>(i),
                                25.0f + 12.0f * static_cast<float>(i % 2));
            holder->addChild(escort, 3);
        }
    // The number includes the leader, so kind 17 with its 3 escorts shows 4.
    if (engine::Node* digits = BattleNumbers::digitRow("OrangeNum_%d.png", escorts + 1, 1.0f, 0.0f)) {
        digits->setPosition(400, 140);
        holder->addChild(digits, 3);
    }
    enterStayFade(holder, design);
    return holder;
}

engine::Node* WaveAnnouncer::showQueueBanner(GameScene* battle, std::function<void()> done) {
    if (battle == nullptr) return nullptr;
    const engine::Size design = battle->getDesignSize();
    engine::Node* holder = engine::Node::create();
    battle->addChild(holder, 1999, kTagQueueBanner);
    if (engine::Sprite* mask = frame("MaskLayer.png")) {
        const engine::Size size = mask->getContentSize();
        // The mask is stretched separately in width and height to cover the design size; an empty
        // picture is left unscaled, which avoids a division by zero.
        if (size.width > 0 && size.height > 0) {
            mask->setScaleX(design.width / size.width);
            mask->setScaleY(design.height / size.height);
        }
        mask->setPosition(design.width / 2.0f, design.height / 2.0f);
        mask->setOpacity(0);
        mask->runAction(engine::FadeIn::create(0.5f));
        holder->addChild(mask, 0);
    }
    engine::Sprite* banner = ZombieArt::pictureSprite("UIElement/UIpng/alotzombiecoming.png");
    // Must come before the width is measured, because the bounding box includes the scale and half
    // decides where the banner is out of sight.
    FitScene::instance()->fitContent(banner);
    const float half = banner->getBoundingBox().size.width / 2.0f;
    const float y = design.height / 2.0f;
    // With the banner's centre at -half, its right edge touches the screen's left edge. It comes
    // in from there and leaves the same way.
    banner->setPosition(-half, y);
    holder->addChild(banner, 1);
    // The closing callback holds this reference, so the holder still exists after done has run,
    // even if done itself detaches it.
    engine::RefPtr<engine::Node> keep(holder);
    banner->runAction(engine::Sequence::create(
        engine::EaseExponentialIn::create(engine::MoveTo::create(0.5f, engine::Vec2(design.width / 2.0f, y))),
        engine::DelayTime::create(1.0f),
        engine::EaseExponentialIn::create(engine::MoveTo::create(0.5f, engine::Vec2(-half, y))),
        engine::CallFunc::create([keep, done] {
            // Runs 2 s after the start (0.5 in, 1 waiting, 0.5 out), while the mask is still up.
            // An empty done is allowed.
            if (done) done();
            keep->removeFromParent();
        }),
        nullptr));
    return holder;
}
