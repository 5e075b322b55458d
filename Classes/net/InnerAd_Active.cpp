#include "net/InnerAd_Active.h"

#include "net/NetSettings.h"
#include "net/PHPKeychainMgr.h"
#include "protocol/ServerProtocol.h"

namespace {
// Made on first use and kept until destroyInstance(); a request still in flight holds its own
// reference, so its reply is handled even after that.
InnerAd_Active* sharedInnerAdActive = nullptr;
}  // namespace

InnerAd_Active* InnerAd_Active::getInstance() {
    if (sharedInnerAdActive == nullptr) sharedInnerAdActive = new InnerAd_Active();
    return sharedInnerAdActive;
}

void InnerAd_Active::destroyInstance() {
    if (sharedInnerAdActive != nullptr) sharedInnerAdActive->release();
    sharedInnerAdActive = nullptr;
}

InnerAd_Active::InnerAd_Active() {
    setServerRoot(NetSettings::getServerAddress());
    phpMsgInfo info;
    info.id = MsgActive;
    info.file = protocol::kInnerAdActive;
    info.target = this;
    registerMessage(info);
}

void InnerAd_Active::setServerRoot(const std::string& root) {
    const std::string base = NetSettings::normalise(root);
    setGameBase(base.empty() ? base : base + PHPKeychainMgr::kMarketingPath);
}

void InnerAd_Active::RequireActive(const std::string& idfa, int uid) {
    GameRequest(MsgActive, {{"idfa", idfa}, {"uid", std::to_string(uid)}});
}
