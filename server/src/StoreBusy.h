#pragma once

#include "StoreError.h"

namespace zombies::server {

/// The backend could not serve the operation in time (a lock held too long, every connection taken,
/// the database restarting) but nothing is wrong with the request: the client should try again. The
/// request is answered 503 with Retry-After, never 500.
class StoreBusy : public StoreError {
public:
    using StoreError::StoreError;
};

}  // namespace zombies::server
