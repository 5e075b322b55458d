#include "battle/LowBalanceCountDown.h"

#include <cmath>
#include <cstdio>

#include "app/WorldPacket.h"
#include "battle/BattleRules.h"
#include "battle/GameScene.h"
#include "battle/Weapon.h"
#include "data/GameSettingInfo.h"
#include "engine/core/CreateHelper.h"
#include "engine/draw/Sprite.h"
#include "platform/common/TalkingDataThread.h"
#include "progress/GameDataCollectMangager.h"

LowBalanceCountDown* LowBalanceCountDown::create(GameScene* scene) {
    return engine::createWith<LowBalanceCountDown>(
        [&](LowBalanceCountDown& countDown) { return countDown.init(scene); });
}

bool LowBalanceCountDown::init(GameScene* scene) {
    scene_ = scene;
    return scene != nullptr;
}

void LowBalanceCountDown::step(float dt) {
    const unsigned cheapest = scene_->getWeaponCostAt(0);
    if (!running_) {
        if (cheapest == 0) return;
        if (2ULL * cheapest >= scene_->getRules().balance()) start();
        return;
    }
    left_ -= dt;
    if (left_ <= 0) {
        finish();
        return;
    }
    const int n = static_cast<int>(std::ceil(left_));
    if (n != shown_) showDigit(n);
}

void LowBalanceCountDown::start() {
    running_ = true;
    GameSettingInfo& settings = GameSettingInfo::getInstance();
    settings.setInt(GameSetting::CountDownCounter, settings.getInt(GameSetting::CountDownCounter) - 1);
    const int seconds = settings.getInt(GameSetting::CountDownSeconds);
    left_ = static_cast<float>(seconds > 0 ? seconds : 1);
    showDigit(static_cast<int>(std::ceil(left_)));
}

void LowBalanceCountDown::showDigit(int n) {
    shown_ = n;
    if (digit_ != nullptr) {
        digit_->removeFromParent();
        digit_ = nullptr;
    }
    char name[32];
    std::snprintf(name, sizeof name, "BigNum_%d.png", n % 10);
    digit_ = engine::Sprite::createWithSpriteFrameName(name);
    if (digit_ == nullptr) return;
    digit_->setScale(0.5f);
    engine::Vec2 at = scene_->weaponPosition();
    at.x -= 170.0f;
    at.y += 60.0f;
    digit_->setPosition(at);
    scene_->addChild(digit_, 2102);
}

void LowBalanceCountDown::finish() {
    running_ = false;
    shown_ = 0;
    if (digit_ != nullptr) {
        digit_->removeFromParent();
        digit_ = nullptr;
    }
    const unsigned gift = giftFor(scene_->getWeaponCostAt(0));
    scene_->creditCoins(gift);
    auto* stats = GameDataCollectMangager::getInstance();
    stats->setGainGold(stats->getGainGold() +
                       GameSettingInfo::getInstance().getInt(GameSetting::CountDownGainedGold));
    WorldPacket packet(TalkingDataThread::OpRewardVirtualCurrency);
    packet << static_cast<double>(gift) << std::string("107");
    TalkingDataThread::getInstance()->SendPacket(&packet);
}
