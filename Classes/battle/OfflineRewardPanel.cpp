#include "battle/OfflineRewardPanel.h"

#include <algorithm>
#include <utility>

#include "battle/BattleAnalytics.h"
#include "battle/BattleRules.h"
#include "battle/GameScene.h"
#include "battle/GetRewardBox.h"
#include "data/GameStringManager.h"
#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"
#include "progress/GameStorageManager.h"
#include "zombie/GameCoins.h"

namespace {
constexpr int kZOrder = 3100;
}

void OfflineRewardPanel::putOut(GameScene* scene) {
    GameStorageManager* storage = GameStorageManager::getInstance();
    const long long login = storage->getLoginTime();
    const long long offline = storage->getOfflineTime();
    const long long seconds = std::max(0LL, login - offline);
    const unsigned amount = BattleRules::offlineRewardFor(seconds);
    if (amount == 0) return;
    // The span is paid once: a second battle entered without going away again pays nothing.
    storage->setOfflineTime(static_cast<unsigned>(login));
    BattleAnalytics::offlineRewardPaid(amount);
    engine::RefPtr<GameScene> battle(scene);
    play(scene, amount, [battle, amount] {
        const engine::Size screen = engine::Director::getInstance()->getWinSize();
        GameCoins::create(engine::Vec2(screen.width / 2.0f, screen.height / 2.0f), engine::Size(50, 50),
                          amount, CoinsSizeType_Large, 6, battle.get(), SpecialCoinType_Plain);
    });
}

OfflineRewardPanel* OfflineRewardPanel::play(GameScene* scene, unsigned amount, std::function<void()> pay) {
    if (scene == nullptr || scene->getChildByTag(kTag) != nullptr) return nullptr;
    auto* panel = engine::createWith<OfflineRewardPanel>(
        [&](OfflineRewardPanel& created) { return created.init(scene, amount, std::move(pay)); });
    if (panel != nullptr) scene->addChild(panel, kZOrder, kTag);
    return panel;
}

bool OfflineRewardPanel::init(GameScene* scene, unsigned amount, std::function<void()> pay) {
    if (!GameLayerBase::init()) return false;
    scene_ = scene;
    amount_ = amount;
    pay_ = std::move(pay);
    text_ = GameStringManager::getInstance()->getStringByID(89);
    setVisible(false);
    // The captured reference keeps the panel alive until the callback has run. The panel stays
    // invisible in the meantime; appear shows it and makes it modal.
    engine::RefPtr<OfflineRewardPanel> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(2.0f),
                                       engine::CallFunc::create([self] { self->appear(); })));
    return true;
}

void OfflineRewardPanel::appear() {
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    const float s = engine::Director::getInstance()->getContentScaleFactor();
    if (engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName("MaskLayer.png")) {
        mask->setScaleX(screen.width / mask->getContentSize().width);
        mask->setScaleY(screen.height / mask->getContentSize().height);
        mask->setPosition(screen.width / 2.0f, screen.height / 2.0f);
        addChild(mask, 0);
    }
    engine::Node* board = engine::Node::create();
    const engine::Size size(506.0f / s, 308.0f / s);
    board->setContentSize(size);
    board->ignoreAnchorPointForPosition(false);
    board->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    board->setPosition(screen.width / 2.0f, screen.height / 2.0f);
    addChild(board, 1);
    if (engine::Scale9Sprite* plate = engine::Scale9Sprite::createWithSpriteFrameName("MsgBox_B.png")) {
        plate->setPreferredSize(size);
        plate->setPosition(size.width / 2.0f, size.height / 2.0f);
        board->addChild(plate, 0);
    }
    if (engine::Sprite* title = GetRewardBox::createPromptTitle()) {
        title->setPosition(size.width / 2.0f, size.height + 10.0f / s);
        board->addChild(title, 1);
    }
    if (engine::Sprite* chest = engine::Sprite::createWithSpriteFrameName("chest1.png")) {
        chest->setPosition(size.width * 0.22f, size.height * 0.55f);
        board->addChild(chest, 1);
    }
    // Drawn at three quarters of the font's size so the text keeps clear of the amount below it.
    constexpr float kWordsScale = 0.75f;
    if (engine::LabelBMFont* words = engine::LabelBMFont::create(text_, "UIElement/Font/Font_PromptBox.fnt",
                                                                 size.width * 0.55f / kWordsScale)) {
        words->setScale(kWordsScale);
        words->setPosition(size.width * 0.66f, size.height * 0.70f);
        board->addChild(words, 1);
    }
    if (engine::Sprite* coin = engine::Sprite::create("UIElement/UIpng/Coins.png")) {
        coin->setPosition(size.width * 0.5f, size.height * 0.42f);
        board->addChild(coin, 1);
    }
    if (engine::LabelBMFont* number =
            engine::LabelBMFont::create(std::to_string(amount_), "UIElement/Font/Font_PromptBox.fnt")) {
        number->setAnchorPoint(engine::Vec2(0, 0.5f));
        number->setPosition(size.width * 0.58f, size.height * 0.42f);
        board->addChild(number, 1);
    }
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("WindowMenuContentSmallBox.png");
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName("WindowMenuContentSmallBox.png");
    if (normal != nullptr && pressed != nullptr) {
        pressed->setColor(engine::Color3B(190, 190, 190));
        // The button's two faces carry their own words: 90 at rest, 91 while pressed.
        for (auto [plate, stringId] : {std::pair{normal, 90}, std::pair{pressed, 91}}) {
            plate->setScale(1.4f);
            if (auto* word =
                    engine::LabelBMFont::create(GameStringManager::getInstance()->getStringByID(stringId),
                                                "UIElement/Font/Font_MsgButtonWord.fnt")) {
                word->setScale(1.0f / 1.4f);
                word->setPosition(plate->getContentSize().width / 2.0f,
                                  plate->getContentSize().height / 2.0f);
                plate->addChild(word);
            }
        }
        engine::RefPtr<OfflineRewardPanel> self(this);
        auto* item =
            engine::MenuItemSprite::create(normal, pressed, [self](engine::Ref*) { self->collect(); });
        item->setName("battle.offline.collect");
        engine::Menu* menu = engine::Menu::create(item, nullptr);
        menu->setPosition(size.width / 2.0f, 55.0f / s);
        board->addChild(menu, 2);
    }
    setVisible(true);
    setModal(true);
    setTouchEnabled(true);
    shown_ = true;
    board->setScale(0.0f);
    engine::RefPtr<OfflineRewardPanel> self(this);
    board->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)), engine::CallFunc::create([self] {
            if (self->scene_ != nullptr && !self->collected_) self->scene_->pauseForWindow(self.get());
        })));
}

void OfflineRewardPanel::collect() {
    if (collected_) return;
    collected_ = true;
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    if (scene_ != nullptr) scene_->resumeGameScene();
    if (pay_) pay_();
    setModal(false);
    engine::RefPtr<OfflineRewardPanel> self(this);
    runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, 0.0f), engine::RemoveSelf::create()));
}

std::vector<std::string> OfflineRewardPanel::inspectTexts() const {
    if (!shown_) return {};
    auto* strings = GameStringManager::getInstance();
    return {text_, std::to_string(amount_), strings->getStringByID(90), strings->getStringByID(91)};
}
