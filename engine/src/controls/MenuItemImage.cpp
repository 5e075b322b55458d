#include "engine/controls/MenuItemImage.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"

namespace engine {
namespace {

Sprite* spriteFromFile(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}
Sprite* spriteFromFrame(const std::string& frame) {
    return frame.empty() ? nullptr : Sprite::createWithSpriteFrameName(frame);
}

MenuItemImage* build(Sprite* normal, Sprite* selected, Sprite* disabled, MenuItem::Callback callback,
                     const std::string& normalName) {
    if (!normal) {
        log(LogLevel::Error, "MenuItemImage", "the normal picture \"%s\" did not load: the item is not made",
            normalName.c_str());
        return nullptr;
    }
    return createWith<MenuItemImage>([&](MenuItemImage& item) {
        return item.initWithNormalSprite(normal, selected, disabled, std::move(callback));
    });
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    return build(spriteFromFile(normalFile), spriteFromFile(selectedFile), spriteFromFile(disabledFile),
                 std::move(callback), normalFile);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    // The empty name becomes a null sprite, so the item has no disabled picture.
    return create(normalFile, selectedFile, "", std::move(callback));
}

MenuItemImage* MenuItemImage::createWithFrameNames(const std::string& normalFrame,
                                                   const std::string& selectedFrame,
                                                   const std::string& disabledFrame, Callback callback) {
    return build(spriteFromFrame(normalFrame), spriteFromFrame(selectedFrame), spriteFromFrame(disabledFrame),
                 std::move(callback), normalFrame);
}

// A null sprite leaves the current picture in place, so an empty name cannot be used to clear it.
void MenuItemImage::setNormalSpriteFrameName(const std::string& frameName) {
    if (Sprite* sprite = spriteFromFrame(frameName)) setNormalImage(sprite);
}

void MenuItemImage::setSelectedSpriteFrameName(const std::string& frameName) {
    if (Sprite* sprite = spriteFromFrame(frameName)) setSelectedImage(sprite);
}

void MenuItemImage::setDisabledSpriteFrameName(const std::string& frameName) {
    if (Sprite* sprite = spriteFromFrame(frameName)) setDisabledImage(sprite);
}

}  // namespace engine
