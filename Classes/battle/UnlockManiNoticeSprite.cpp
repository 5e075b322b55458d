#include "battle/UnlockManiNoticeSprite.h"

#include <string>

#include "engine/core/CreateHelper.h"
#include "engine/draw/LabelBMFont.h"

UnlockManiNoticeSprite* UnlockManiNoticeSprite::create(unsigned mani) {
    return engine::createWith<UnlockManiNoticeSprite>(
        [&](UnlockManiNoticeSprite& sprite) { return sprite.init(mani); });
}

bool UnlockManiNoticeSprite::init(unsigned mani) {
    if (!UnlockNoticeSprite::init()) return false;
    engine::Sprite* box = engine::Sprite::createWithSpriteFrameName("CoinsAndCrystalsIconBox.png");
    if (box != nullptr) {
        box->setScale(0.85f);
        if (auto* label = engine::LabelBMFont::create(std::string("X").append(std::to_string(mani)),
                                                      "UIElement/Font/Maninumber.fnt")) {
            label->setScale(0.9f);
            label->setPosition(box->getContentSize().width / 2.0f, box->getContentSize().height / 2.0f);
            box->addChild(label);
        }
    }
    addIconAndTitle(box, 185);
    return true;
}
