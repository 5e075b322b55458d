#pragma once

#include <cstdint>
#include <functional>
#include <string>

class PHPNetMgr;
struct phpMsgInfo;

// A reply handler of a message: the row and the reply text (empty for a failure).
using PHPMsgHandler = std::function<void(const phpMsgInfo& info, const std::string& body)>;

// One row of a manager's message table: the number (also the request's tag), the script or file
// appended to the base address, and the handlers of its reply. Copied into the table by value.
struct phpMsgInfo {
    uint32_t id = 0;
    const char* file = "";
    PHPNetMgr* target = nullptr;
    PHPMsgHandler response;  // may be empty
    PHPMsgHandler failure;   // may be empty
    uint8_t flag = 1;
};
