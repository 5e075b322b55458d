/*
 * Answers the battle's questions with fallbacks and keeps the zombie list and queue counts.
 * Positions are looked up by tag on each call, so they follow a moved node and still give a usable
 * point before the battle node or that child exists. The empty hooks let a battle override just
 * what it shows.
 */
#include "zombie/ZombieBattleHost.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "zombie/Zombie.h"

using engine::Node;
using engine::Vec2;

ZombieBattleHost::ZombieBattleHost() = default;

ZombieBattleHost::~ZombieBattleHost() = default;

Vec2 ZombieBattleHost::childPosition(int tag, Vec2 fallback) {
    Node* battle = getBattleNode();
    Node* child = battle != nullptr ? battle->getChildByTag(tag) : nullptr;
    return child != nullptr ? child->getPosition() : fallback;
}

Vec2 ZombieBattleHost::weaponPosition() {
    Node* battle = getBattleNode();
    const float width =
        battle != nullptr && battle->getContentSize().width > 0 ? battle->getContentSize().width : 1024.0f;
    return Vec2(width / 2, 0.0f);
}

Node* ZombieBattleHost::getCoinLayer() {
    Node* battle = getBattleNode();
    if (battle == nullptr) return nullptr;
    Node* layer = battle->getChildByTag(kCoinLayerTag);
    // The tag is the only record of the layer, so a layer that has left the battle node is simply
    // made again on the next call.
    if (layer == nullptr) {
        layer = Node::create();
        battle->addChild(layer, kCoinLayerZOrder, kCoinLayerTag);
    }
    return layer;
}

Node* ZombieBattleHost::getCrystalLayer() {
    return getCoinLayer();
}

Vec2 ZombieBattleHost::coinTarget() {
    return childPosition(kCoinCounterTag, Vec2(60.0f, 20.0f));
}

Vec2 ZombieBattleHost::crystalTarget() {
    return childPosition(kCrystalCounterTag, Vec2(60.0f, 60.0f));
}

Vec2 ZombieBattleHost::skillButtonPosition() {
    return childPosition(kSpecialSkillButtonTag, weaponPosition());
}

void ZombieBattleHost::showCoinBalance(unsigned) {}
void ZombieBattleHost::showCrystalBalance(unsigned) {}
void ZombieBattleHost::onDoubleWeaponStart() {}
void ZombieBattleHost::onDoubleWeaponEnd() {}
void ZombieBattleHost::playLuckyWheelEntry() {}
void ZombieBattleHost::openRewardBox(unsigned, int, Zombie_Type, Weapon_Type, int) {}
void ZombieBattleHost::endBossState() {}
void ZombieBattleHost::endQueueWave() {}

std::vector<engine::RefPtr<Zombie>> ZombieBattleHost::getZombieSnapshot() const {
    return zombies_;
}

void ZombieBattleHost::addZombie(Zombie* zombie) {
    if (zombie == nullptr) return;
    if (std::none_of(zombies_.begin(), zombies_.end(), [&](const auto& z) { return z.get() == zombie; }))
        zombies_.emplace_back(zombie);
}

void ZombieBattleHost::removeZombie(Zombie* zombie) {
    // The target is a plain pointer that keeps nothing alive, so it is cleared before the list
    // gives up its reference.
    if (zombie == targetZombie_) targetZombie_ = nullptr;
    std::erase_if(zombies_, [&](const auto& z) { return z.get() == zombie; });
}

int ZombieBattleHost::getQueueCount(int queue) const {
    return queue == 0 || queue == 1 ? queueCounts_[queue] : 0;
}

void ZombieBattleHost::addQueueZombie(int queue) {
    if (queue == 0 || queue == 1) ++queueCounts_[queue];
}

void ZombieBattleHost::removeQueueZombie(int queue) {
    if ((queue == 0 || queue == 1) && queueCounts_[queue] > 0) --queueCounts_[queue];
    // The flag drops before the hook runs, so an endQueueWave that removes further queue members
    // cannot end the same wave twice. With counts 1 and 0, removing from queue 0 ends the wave;
    // with 1 and 1 it goes on.
    if (queueCounts_[0] == 0 && queueCounts_[1] == 0 && queueWaveRunning_) {
        queueWaveRunning_ = false;
        endQueueWave();
    }
}
