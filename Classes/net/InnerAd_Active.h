#pragma once

#include <string>

#include "net/PHPNetMgr.h"

// The one-message manager of the inner-ad activation report on "marketing/".
class InnerAd_Active : public PHPNetMgr {
public:
    enum MessageId : uint32_t { MsgActive = 0 };

    static InnerAd_Active* getInstance();
    /// Gives the manager back; the next getInstance() makes a fresh one.
    static void destroyInstance();
    void setServerRoot(const std::string& root) override;
    void RequireActive(const std::string& idfa, int uid);

private:
    InnerAd_Active();
};
