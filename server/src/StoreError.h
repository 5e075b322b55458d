#pragma once

#include <stdexcept>

namespace zombies::server {

/// A storage backend failed (disk full, corrupt file, schema refused). The request fails with 500;
/// a backend that is only busy throws StoreBusy instead.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zombies::server
