/*
 * Reads the system's wall clock as whole seconds since the Unix epoch.
 */
#include "SystemClock.h"

#include <chrono>

namespace zombies::server {

int64_t SystemClock::nowSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace zombies::server
