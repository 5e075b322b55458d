#pragma once

#include <stdexcept>
#include <string>

namespace zombies::server {

/// A request the server refuses with an HTTP status (400 malformed, 404 unknown, 413 too large).
class RequestError : public std::runtime_error {
public:
    RequestError(int status, const std::string& reason) : std::runtime_error(reason), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

}  // namespace zombies::server
