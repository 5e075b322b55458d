#include "battle/BattleNotice.h"

#include <algorithm>

#include "battle/BattleHooks.h"
#include "data/GameStringManager.h"
#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"

namespace {
constexpr const char* kBlackFont = "Heiti";
constexpr int kZOrder = 3000;

float contentScale() {
    return engine::Director::getInstance()->getContentScaleFactor();
}

engine::Size designSize() {
    return engine::Director::getInstance()->getWinSize();
}
}  // namespace

bool BattleNotice::init(const std::string& text, float fontSize, const engine::Size& board, bool question) {
    if (!GameLayerBase::init()) return false;
    text_ = text;
    const float s = contentScale();
    engine::Size size = board;
    engine::LabelTTF* label = engine::LabelTTF::create(text, kBlackFont, fontSize);
    if (label == nullptr) return false;
    label->setColor(engine::Color3B(60, 40, 20));
    if (question) {
        label->setDimensions(engine::Size(size.width - 60.0f / s, 0));
        label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    }
    size.width = std::max(size.width, label->getContentSize().width + 40.0f / s);
    size.height = std::max(size.height, label->getContentSize().height + (question ? 130.0f : 20.0f) / s);
    setContentSize(size);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (engine::Scale9Sprite* plate = engine::Scale9Sprite::createWithSpriteFrameName("MsgBox_B.png")) {
        plate->setPreferredSize(size);
        plate->setPosition(size.width / 2.0f, size.height / 2.0f);
        addChild(plate, 0);
    }
    label->setPosition(size.width / 2.0f, question ? size.height - 30.0f / s - label->getContentSize().height / 2.0f
                                                   : size.height / 2.0f);
    addChild(label, 1, 1);
    if (!question) return true;

    setModal(true);
    setTouchEnabled(true);
    auto button = [&](int stringId, const char* name, float x, std::function<void()> onClick) {
        engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("WindowMenuContentSmallBox.png");
        engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName("WindowMenuContentSmallBox.png");
        if (normal == nullptr || pressed == nullptr) return;
        pressed->setColor(engine::Color3B(190, 190, 190));
        for (engine::Sprite* plate : {normal, pressed}) {
            plate->setScale(1.0f);
            engine::LabelTTF* word =
                engine::LabelTTF::create(GameStringManager::getInstance()->getStringByID(stringId), kBlackFont, 24.0f / s);
            if (word == nullptr) continue;
            word->setColor(engine::Color3B(255, 250, 230));
            word->setPosition(plate->getContentSize().width / 2.0f, plate->getContentSize().height / 2.0f);
            plate->addChild(word);
        }
        auto* item = engine::MenuItemSprite::create(normal, pressed, [onClick](engine::Ref*) {
            SoundManager::getInstance()->PlaySoundEffect(SoundEffectType(3), false);
            onClick();
        });
        item->setName(name);
        engine::Menu* menu = engine::Menu::create(item, nullptr);
        menu->setPosition(x, 20.0f / s + normal->getContentSize().height / 2.0f);
        addChild(menu, 2);
    };
    engine::RefPtr<BattleNotice> self(this);
    button(35, "box.ok", size.width * 0.28f, [self] {
        if (self->closing_) return;
        auto ok = self->onOk_;
        self->close();
        if (ok) ok();
    });
    button(81, "box.cancel", size.width * 0.72f, [self] { self->close(); });
    return true;
}

void BattleNotice::close() {
    if (closing_) return;
    closing_ = true;
    engine::RefPtr<BattleNotice> self(this);
    runAction(engine::Sequence::create(engine::EaseBackIn::create(engine::ScaleTo::create(0.3f, 0.0f)),
                                       engine::CallFunc::create([self] {
                                           if (self->isModal()) BattleHooks::setBackKeyBusy(false);
                                           self->setModal(false);
                                           self->removeFromParent();
                                       })));
}

namespace {
BattleNotice* open(GameLayerBase* parent, const std::string& text, int tag, float fontSize, const engine::Size& board,
                   bool question, const engine::Vec2& at) {
    if (parent == nullptr) return nullptr;
    auto* notice = engine::createObject<BattleNotice>(text, fontSize, board, question);
    if (notice == nullptr) return nullptr;
    notice->setPosition(at);
    notice->setScale(0.0f);
    parent->addChild(notice, kZOrder, tag);
    notice->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)));
    return notice;
}
}  // namespace

BattleNotice* BattleNotice::showBoard(GameLayerBase* parent, const std::string& text, int tag, float seconds,
                                      const engine::Vec2& at) {
    const float s = contentScale();
    const engine::Size board((25.0f * static_cast<float>(text.size() / 3) + 25.0f) / s, 45.0f / s);
    BattleNotice* notice = open(parent, text, tag, 25.0f / s, engine::Size(std::min(board.width, 900.0f / s), board.height),
                                false, at);
    if (notice != nullptr) {
        engine::RefPtr<BattleNotice> self(notice);
        notice->runAction(engine::Sequence::create(engine::DelayTime::create(seconds + 0.3f),
                                                   engine::CallFunc::create([self] { self->close(); })));
    }
    return notice;
}

BattleNotice* BattleNotice::showLine(GameLayerBase* parent, const std::string& text, int tag, float seconds,
                                     const engine::Vec2& at) {
    const float s = contentScale();
    BattleNotice* notice = open(parent, text, tag, 26.0f / s, engine::Size(0, 45.0f / s), false, at);
    if (notice != nullptr) {
        engine::RefPtr<BattleNotice> self(notice);
        notice->runAction(engine::Sequence::create(engine::DelayTime::create(seconds + 0.3f),
                                                   engine::CallFunc::create([self] { self->close(); })));
    }
    return notice;
}

BattleNotice* BattleNotice::showQuestion(GameLayerBase* parent, const std::string& text, int tag,
                                         std::function<void()> onOk) {
    const float s = contentScale();
    const engine::Size screen = designSize();
    BattleNotice* notice = open(parent, text, tag, 28.0f / s, engine::Size(520.0f / s, 230.0f / s), true,
                                engine::Vec2(screen.width / 2.0f, screen.height / 2.0f));
    if (notice != nullptr) notice->onOk_ = std::move(onOk);
    return notice;
}
