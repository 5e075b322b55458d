#include "ui/UiGalleryEntry.h"

#include <algorithm>

#include "engine/core/CreateHelper.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Sprite.h"
#include "ui/UiKit.h"

UiGalleryEntry* UiGalleryEntry::create(const std::string& icon, const std::string& text, int reward) {
    return engine::createWith<UiGalleryEntry>([&](UiGalleryEntry& entry) {
        entry.icon_ = icon;
        entry.text_ = text;
        entry.reward_ = reward;
        return true;
    });
}

engine::Node* UiGalleryEntry::getItem(const engine::Size& cellSize) {
    if (cellSize.height > cellSize.width) return cardItem(cellSize);
    engine::Node* row = engine::Node::create();
    row->setContentSize(cellSize);
    row->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    const float midY = cellSize.height / 2;
    if (engine::Sprite* icon = UiKit::sprite(icon_, "UiGalleryEntry")) {
        const float fit = (cellSize.height - 16) / std::max(1.0f, icon->getContentSize().height);
        icon->setScale(std::min(1.0f, fit));
        icon->setPosition(20 + icon->getContentSize().width * icon->getScale() / 2, midY);
        row->addChild(icon);
    }
    if (engine::LabelTTF* label = engine::LabelTTF::create(text_, "Font/HanYiYaYa.TTF", 24)) {
        label->setColor(engine::Color3B(90, 50, 20));
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(100, midY);
        row->addChild(label);
    }
    if (engine::Sprite* coin = UiKit::sprite("UIElement/UIpng/Coins.png", "UiGalleryEntry")) {
        coin->setScale(0.6f);
        coin->setPosition(cellSize.width - 140, midY);
        row->addChild(coin);
    }
    if (engine::LabelBMFont* reward = engine::LabelBMFont::create(
            std::string("x").append(std::to_string(reward_)), "UIElement/Font/Font_ShopNumber.fnt")) {
        reward->setAnchorPoint(engine::Vec2(0, 0.5f));
        reward->setPosition(cellSize.width - 110, midY);
        row->addChild(reward);
    }
    if (engine::Sprite* line = UiKit::sprite("GreyDividingLine.png", "UiGalleryEntry")) {
        line->setScaleX(cellSize.width / std::max(1.0f, line->getContentSize().width));
        line->setPosition(cellSize.width / 2, 1);
        row->addChild(line);
    }
    return row;
}

engine::Node* UiGalleryEntry::cardItem(const engine::Size& cellSize) {
    engine::Node* card = engine::Node::create();
    card->setContentSize(cellSize);
    card->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    const float midX = cellSize.width / 2;
    if (engine::Sprite* icon = UiKit::sprite(icon_, "UiGalleryEntry")) {
        icon->setPosition(midX, cellSize.height * 0.58f);
        card->addChild(icon);
    }
    if (engine::LabelTTF* label = engine::LabelTTF::create(text_, "Font/HanYiYaYa.TTF", 22)) {
        label->setColor(engine::Color3B(90, 50, 20));
        label->setPosition(midX, cellSize.height * 0.85f);
        card->addChild(label);
    }
    if (engine::LabelBMFont* price =
            engine::LabelBMFont::create(std::to_string(reward_), "UIElement/Font/Font_ShopNumber.fnt")) {
        price->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        price->setPosition(midX + 14, cellSize.height * 0.2f);
        card->addChild(price);
        // Nested under the price because its place depends on the price's measured width. With a
        // cell 200 wide and a price 60 wide, the price is centred at 114 and starts at 84, and the
        // crystal's centre lands at 66.
        if (engine::Sprite* crystal = UiKit::sprite("UIElement/UIpng/Crystals.png", "UiGalleryEntry")) {
            crystal->setScale(0.5f);
            crystal->setPosition(midX - price->getContentSize().width / 2 - 4, cellSize.height * 0.2f);
            card->addChild(crystal);
        }
    }
    return card;
}
