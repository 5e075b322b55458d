#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace zombies::server {

/// The open connections of one store, each used by one request thread at a time. A thread that finds
/// none idle opens another, so the pool grows to the number of requests served at once and no further.
template <typename Connection>
class ConnectionPool {
public:
    using Opener = std::function<std::unique_ptr<Connection>()>;

    explicit ConnectionPool(Opener open) : open_(std::move(open)) {}

    /// Hands a connection to one operation and puts it back afterwards, unless it was lost.
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        ~Lease() {
            if (connection_) pool_.keep(std::move(connection_));
        }
        Lease(Lease&&) = default;
        Connection& operator*() { return *connection_; }
        Connection* operator->() { return connection_.get(); }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<Connection> connection_;
    };

    Lease lease() {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                auto connection = std::move(idle_.back());
                idle_.pop_back();
                return Lease(*this, std::move(connection));
            }
        }
        return Lease(*this, open_());
    }

    /// Adds an open connection to the idle ones; a connection that knows it is lost is dropped instead.
    void keep(std::unique_ptr<Connection> connection) {
        if constexpr (requires { connection->usable(); }) {
            if (!connection->usable()) return;
        }
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }

private:
    Opener open_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace zombies::server
