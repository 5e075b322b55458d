#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Ref.h"
#include "protocol/ServerProtocol.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// One cross-promoted application of the inner-ad panel, as query_apps_info lists it.
class InnerAdInfo : public engine::Ref {
public:
    static constexpr int kIconConnectTimeout = 30;
    // Icons are small pictures; a larger reply is refused.
    static constexpr std::size_t kMaxIconBytes = 2 * 1024 * 1024;
    static constexpr const char* kIconPath = protocol::kMarketingImageBase;

    static InnerAdInfo* create();

    int entry = 0;
    std::string name;
    std::string desc;
    std::string appLink;
    std::string iconName;
    int rewardCounts = 0;
    std::string rewardName;
    int play_second = 20;
    int is_cpc = 0;
    int reward_type = 0;
    int activated = 0;

    // Fetches the icon into the writable folder unless a copy is there already. An iconName that is
    // not a plain relative name inside that folder is refused with a log line and never fetched.
    // Answers whether a fetch was sent.
    bool Request();
    // The icon's path in the writable folder.
    std::string iconPath() const;
    void onIconReply(engine::HttpClient* client, engine::HttpResponse* response);

private:
    friend class engine::CreateAccess;
    InnerAdInfo() = default;
};
