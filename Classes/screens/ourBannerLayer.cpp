#include "screens/ourBannerLayer.h"

#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "platform/common/PlatformUtility.h"

namespace {
constexpr const char* kModule = "ourBannerLayer";
constexpr float kCloseScale = 0.6f;
constexpr float kGap = 4.0f;
}  // namespace

ourBannerLayer* ourBannerLayer::create(const std::string& link) {
    return engine::createWith<ourBannerLayer>(
        [&](ourBannerLayer& banner) { return banner.initBanner(link); });
}

bool ourBannerLayer::initBanner(const std::string& link) {
    if (!GameLayerBase::init()) return false;
    link_ = link;
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("OurBanner.png");
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName("OurBanner.png");
    engine::Sprite* cross = engine::Sprite::createWithSpriteFrameName("WindowCloseMenuNormal.png");
    engine::Sprite* crossPressed = engine::Sprite::createWithSpriteFrameName("WindowCloseMenuNormal.png");
    if (normal == nullptr || pressed == nullptr || cross == nullptr || crossPressed == nullptr) {
        engine::log(engine::LogLevel::Error, kModule, "%s",
                    "no OurBanner.png or WindowCloseMenuNormal.png frame: check the main-menu sheet");
        return false;
    }
    pressed->setColor(engine::Color3B(210, 210, 210));
    const engine::Size size = normal->getContentSize();
    auto* banner = engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref*) { clickBanner(); });
    banner->setName("main.banner");
    banner->setPosition(size.width / 2.0f, size.height / 2.0f);
    // The close button stands beside the banner's upper end, inside the layer, which takes only
    // the touches on its own rectangle.
    crossPressed->setScale(0.9f);
    auto* close = engine::MenuItemSprite::create(cross, crossPressed, [this](engine::Ref*) { clickClose(); });
    close->setName("main.banner.close");
    close->setScale(kCloseScale);
    const engine::Size closeSize(close->getContentSize().width * kCloseScale,
                                 close->getContentSize().height * kCloseScale);
    close->setPosition(size.width + kGap + closeSize.width / 2.0f, size.height - closeSize.height / 2.0f);
    setContentSize(engine::Size(size.width + kGap + closeSize.width, size.height));
    engine::Menu* menu = engine::Menu::create(banner, close, nullptr);
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 1, kTagMenu);
    return true;
}

void ourBannerLayer::clickBanner() {
    if (closed_) return;
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    ++opened_;
    engine::log(engine::LogLevel::Info, kModule, "opening %s", link_.c_str());
    PlatformUtility::OpenWebPage(link_);
}

void ourBannerLayer::clickClose() {
    if (closed_) return;
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    closed_ = true;
    setVisible(false);
}
