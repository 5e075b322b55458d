/*
 * Sends the inner-ad activation report through a manager of its own, with one registered message
 * and no reply handler set.
 */
#include "net/InnerAd_Active.h"

#include "net/NetSettings.h"
#include "net/PHPKeychainMgr.h"
#include "protocol/ServerProtocol.h"

InnerAd_Active* InnerAd_Active::getInstance() {
    static InnerAd_Active* instance = new InnerAd_Active();  // lives until process exit
    return instance;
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
    GameRequest(MsgActive, {{"idfa", idfa}, {"uid", std::to_string(uid)}});
}
