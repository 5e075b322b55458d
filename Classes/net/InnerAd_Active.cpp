#include "net/InnerAd_Active.h"

#include "engine/core/SingletonScope.h"
#include "net/NetSettings.h"
#include "net/PHPKeychainMgr.h"
#include "protocol/ServerProtocol.h"

namespace {
// Made on first use and kept until destroyInstance(); a request still in flight holds its own
// reference, so its reply is handled even after that.
engine::ScopedSlot<InnerAd_Active*> sharedInnerAdActiveSlot;
}  // namespace

InnerAd_Active* InnerAd_Active::getInstance() {
    InnerAd_Active*& shared = sharedInnerAdActiveSlot.get();
    if (shared == nullptr) shared = new InnerAd_Active();
    return shared;
}

void InnerAd_Active::destroyInstance() {
    InnerAd_Active*& shared = sharedInnerAdActiveSlot.get();
    if (shared != nullptr) shared->release();
    shared = nullptr;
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
    // An empty root stays empty; adding the path would turn "no server" into a base that looks
    // valid.
    setGameBase(base.empty() ? base : base + PHPKeychainMgr::kMarketingPath);
}

void InnerAd_Active::RequireActive(const std::string& idfa, int uid) {
    GameRequest(MsgActive, {{protocol::field::kIdfa, idfa}, {protocol::field::kUid, std::to_string(uid)}});
}
