#pragma once

#include <string>

#include "app/GameLayerBase.h"

namespace engine {
class MenuItem;
}

// The main menu's small promotional banner: the banner itself ("main.banner") opens the maker's
// web page through the host, its close button ("main.banner.close") takes it away for the rest of
// this main menu. Whether it shows at all is the server's switch 0 (the main window's reload).
class ourBannerLayer : public GameLayerBase {
public:
    static constexpr int kTagMenu = 1;

    static ourBannerLayer* create(const std::string& link);
    bool initBanner(const std::string& link);

    void clickBanner();
    void clickClose();

    bool isClosed() const { return closed_; }
    const std::string& getLink() const { return link_; }
    // Times the banner was pressed (each a request to open the page).
    int getOpenCount() const { return opened_; }

private:
    using GameLayerBase::init;

    std::string link_;
    bool closed_ = false;
    int opened_ = 0;
};
