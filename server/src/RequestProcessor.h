#pragma once

#include <httplib.h>

#include <string>

#include "ConnectionReader.h"

namespace zombies::server {

/// The HTTP library's server without its sockets: the routes, compression, logging and error
/// handling of httplib::Server, run on one complete request held in memory. The ConnectionReader
/// owns the connections and hands each request over once it has arrived whole.
class RequestProcessor : public httplib::Server {
public:
    /// Runs `request` (head and body) through the routes; the whole reply goes to `reply`. False
    /// when the connection must close after it (the request asked so, or it was unreadable).
    bool process(const std::string& request, const Peer& peer, std::string& reply);
};

}  // namespace zombies::server
