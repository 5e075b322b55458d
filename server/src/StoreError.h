#pragma once

#include <stdexcept>

namespace zombies::server {

/// A storage backend failed (disk full, corrupt file, lock time-out). The request fails with 500.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zombies::server
