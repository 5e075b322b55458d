#include "GameStore.h"

namespace zombies::server {

std::string DeviceIds::deviceKey() const {
    if (!ifa.empty()) return "ifa:" + ifa;
    if (!mac.empty()) return "mac:" + mac;
    return {};
}

}  // namespace zombies::server
