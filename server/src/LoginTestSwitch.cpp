/*
 * Keeps a forced login answer under one mutex: set(-2, 3) makes the next three take calls return
 * -2, and the last of them clears it.
 */
#include "LoginTestSwitch.h"

namespace zombies::server {

void LoginTestSwitch::set(int ret, int count) {
    std::lock_guard lock(mutex_);
    ret_ = ret;
    remaining_ = ret == 0 ? 0 : (count <= 0 ? -1 : count);
}

std::optional<int> LoginTestSwitch::take() {
    std::lock_guard lock(mutex_);
    if (ret_ == 0 || remaining_ == 0) return std::nullopt;
    if (remaining_ > 0 && --remaining_ == 0) {
        int ret = ret_;
        ret_ = 0;
        return ret;
    }
    return ret_;
}

}  // namespace zombies::server
