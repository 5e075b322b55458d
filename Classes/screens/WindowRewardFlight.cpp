/*
 * Sends a reward as flying coins and crystals to the icons of the main menu, or puts it straight
 * into the wallet. start() looks for the menu among the window's ancestors and, when there is one,
 * launches a flight for each currency that has pieces. The piece count affects only the look, as
 * the full amount is handed to the flight.
 */
#include "screens/WindowRewardFlight.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "progress/GameStorageManager.h"
#include "screens/MainScene.h"
#include "zombie/NormalCoins.h"
#include "zombie/NormalCrystals.h"

namespace {
constexpr const char* kModule = "WindowRewardFlight";

MainScene* menuAbove(engine::Node* node) {
    // The search begins with the node itself; a null node gives null.
    for (; node != nullptr; node = node->getParent())
        if (auto* menu = dynamic_cast<MainScene*>(node)) return menu;
    return nullptr;
}

int clampedAmount(unsigned amount) {
    // The flights take an int, so 3000000000 becomes 2147483647 instead of turning negative.
    return static_cast<int>(std::min<unsigned>(amount, INT_MAX));
}

void creditNow(WindowRewardFlight::Amounts amounts) {
    GameStorageManager* storage = GameStorageManager::getInstance();
    const auto add = [](unsigned have, unsigned more) {
        // The sum stops at the largest unsigned value; comparing with the remaining room avoids a
        // wrap to a small balance.
        return more > UINT_MAX - have ? UINT_MAX : have + more;
    };
    storage->setGlobalCurPlayerCoins(add(storage->getGloabalCurPlayerCoins(), amounts.money));
    storage->setGlobalCurPlayerCrystals(add(storage->getGlobalCurPlayerCrystals(), amounts.diamonds));
    storage->SaveAllData();
    engine::log(engine::LogLevel::Info, kModule,
                "no main menu to fly to: %u coins and %u crystals credited at once", amounts.money,
                amounts.diamonds);
}
}  // namespace

int WindowRewardFlight::pieces(unsigned amount, int share, bool credit) {
    if (amount == 0 || share <= 0) return 0;
    // A share is the amount one piece stands for. With share 100, 250 gives 2 pieces, 5000 gives
    // 50 and is cut to 20, and 40 gives 1 with credit but 0 without.
    const unsigned whole = amount / static_cast<unsigned>(share);
    const int count = static_cast<int>(std::min<unsigned>(whole, kMostPieces));
    return credit ? std::max(count, 1) : count;
}

void WindowRewardFlight::start(engine::Node* window, Amounts amounts, int coinShare, int crystalShare,
                               bool credit) {
    MainScene* menu = menuAbove(window);
    if (!menu) {
        if (credit) creditNow(amounts);
        return;
    }
    const engine::Size size = window->getContentSize();
    // Window and menu have their own coordinates, so the start point passes through world space.
    const engine::Vec2 from = menu->convertToNodeSpace(
        window->convertToWorldSpace(engine::Vec2(size.width / 2 - 10, size.height / 2)));
    auto target = [menu](int tag) {
        engine::Node* icon = menu->getChildByTag(tag);
        // Without the icon the pieces head for the menu's origin.
        return icon ? icon->getPosition() : engine::Vec2::ZERO;
    };
    if (const int coins = pieces(amounts.money, coinShare, credit); coins > 0)
        NormalCoins::create(from, target(MainScene::kTagCoinIcon), clampedAmount(amounts.money), coins, menu,
                            kZOrder, false, 1.0f, credit);
    if (const int crystals = pieces(amounts.diamonds, crystalShare, credit); crystals > 0)
        NormalCrystals::create(from, target(MainScene::kTagCrystalIcon), clampedAmount(amounts.diamonds),
                               crystals, menu, kZOrder, false, 1.0f, credit);
}
