#include "RequestProcessor.h"

#include <algorithm>
#include <cstring>

namespace zombies::server {

namespace {

// A request read from memory and its reply written to memory.
class BufferStream : public httplib::Stream {
public:
    BufferStream(const std::string& request, const Peer& peer, std::string& reply)
        : request_(request), peer_(peer), reply_(reply) {}

    bool is_readable() const override { return offset_ < request_.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        const size_t count = std::min(size, request_.size() - offset_);
        std::memcpy(ptr, request_.data() + offset_, count);
        offset_ += count;
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char* ptr, size_t size) override {
        reply_.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = peer_.remoteAddress;
        port = peer_.remotePort;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = peer_.localAddress;
        port = peer_.localPort;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

private:
    const std::string& request_;
    const Peer& peer_;
    std::string& reply_;
    size_t offset_ = 0;
};

}  // namespace

bool RequestProcessor::process(const std::string& request, const Peer& peer, std::string& reply) {
    BufferStream stream(request, peer, reply);
    bool closed = false;
    const bool ok = process_request(stream, false, closed, nullptr);
    return ok && !closed;
}

}  // namespace zombies::server
