// The client's handling of a server reply: inflation of compressed replies into a bounded buffer,
// then the screening (error pages, invalid-user answers) and reading of the XML reply.

#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "net/HttpInflate.h"
#include "net/PHPNetMgr.h"
#include "net/ReplyDocument.h"

namespace {

class FuzzNetMgr : public PHPNetMgr {
public:
    void setServerRoot(const std::string&) override {}
};

constexpr uint32_t kMessage = 7;

// Inflates into a buffer of `capacity` bytes guarded by canaries on both sides.
std::string inflate(int (*fn)(const unsigned char*, unsigned long, unsigned char*, unsigned long*),
                    const uint8_t* data, size_t size, unsigned long capacity) {
    std::vector<unsigned char> buffer(capacity + 32, 0xCD);
    unsigned long produced = capacity;
    const int rc = fn(data, size, buffer.data() + 16, &produced);
    if (rc != 0 && rc != -1) __builtin_trap();
    if (produced > capacity) __builtin_trap();
    for (size_t i = 0; i < 16; ++i)
        if (buffer[i] != 0xCD || buffer[16 + capacity + i] != 0xCD) __builtin_trap();
    return rc == 0 ? std::string(reinterpret_cast<const char*>(buffer.data() + 16), produced) : std::string();
}

void read(const std::string& body) {
    ReplyDocument reply(body);
    (void)reply.text("version");
    const int count = reply.number("count");
    for (int i = 0; i < std::min(count, 8); ++i) {
        const std::string group = ReplyDocument::groupName("data", i);
        (void)reply.text(group, "id");
        (void)reply.number(group, "num");
    }
    (void)ReplyDocument::toNumber(body.substr(0, 32));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // First byte: how the rest arrives (plain, or compressed in one of three framings) and how
    // large the caller's buffer is.
    const uint8_t mode = data[0];
    const unsigned long capacity = 1UL << (4 + (mode >> 4) % 8);  // 16 bytes .. 2 KiB
    ++data;
    --size;
    std::string body;
    switch (mode % 4) {
        case 0:
            body.assign(reinterpret_cast<const char*>(data), size);
            break;
        case 1:
            body = inflate(zdecompress, data, size, capacity);
            break;
        case 2:
            body = inflate(gzdecompress, data, size, capacity);
            break;
        case 3:
            body = inflate(httpgzdecompress, data, size, capacity);
            break;
    }
    read(body);

    static FuzzNetMgr* manager = [] {
        auto* m = new FuzzNetMgr();
        phpMsgInfo row;
        row.id = kMessage;
        row.file = "fuzz.php";
        row.target = m;
        row.response = [](const phpMsgInfo&, const std::string& reply) { read(reply); };
        m->registerMessage(row);
        return m;
    }();
    (void)manager->screenAndDispatch(kMessage, body, true);
    fuzzsupport::drainPool();
    return 0;
}
