#include "battle/LowBalanceCountDown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/WorldPacket.h"
#include "battle/BattleRules.h"
#include "battle/GameScene.h"
#include "battle/Weapon.h"
#include "data/GameSettingInfo.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Node.h"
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
    // Every decimal digit of the seconds left, side by side: a count of 10 or more starts on "10".
    digitFrames_.clear();
    for (char c : std::to_string(n)) digitFrames_.push_back(std::string("BigNum_") + c + ".png");
    digit_ = engine::Node::create();
    float width = 0;
    float height = 0;
    for (const std::string& frame : digitFrames_) {
        engine::Sprite* figure = engine::Sprite::createWithSpriteFrameName(frame);
        if (figure == nullptr) continue;
        figure->setAnchorPoint(engine::Vec2(0, 0));
        figure->setPosition(width, 0);
        digit_->addChild(figure);
        width += figure->getContentSize().width;
        height = std::max(height, figure->getContentSize().height);
    }
    digit_->setContentSize(engine::Size(width, height));
    digit_->ignoreAnchorPointForPosition(false);
    digit_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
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
    digitFrames_.clear();
    if (digit_ != nullptr) {
        digit_->removeFromParent();
        digit_ = nullptr;
    }
    const unsigned gift = giftFor(scene_->getWeaponCostAt(0));
    scene_->creditCoins(gift, BattleRules::CoinSource::Gift);
    auto* stats = GameDataCollectMangager::getInstance();
    stats->setGainGold(stats->getGainGold() +
                       GameSettingInfo::getInstance().getInt(GameSetting::CountDownGainedGold));
    WorldPacket packet(TalkingDataThread::OpRewardVirtualCurrency);
    packet << static_cast<double>(gift) << std::string("107");
    TalkingDataThread::getInstance()->SendPacket(&packet);
}
