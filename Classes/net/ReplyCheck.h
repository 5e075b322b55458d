#pragma once

#include <string>

#include "net/ReplyDocument.h"

// Reads the fields a reply handler acts on, checking their form as it goes: a number must be a
// whole decimal number (surrounding white space allowed) inside the range the handler can use.
// The first field that is missing where required, or malformed, is kept as the reply's fault; the
// handler then treats the reply as a failed request (PHPNetMgr::rejectReply) and changes nothing.
//
//   ReplyCheck check(reply);
//   const int ret = check.required(field::kRet, INT_MIN, INT_MAX);
//   const int count = check.count(field::kNum, field::kDataPrefix);
//   if (!check.ok()) return rejectReply(info, check.fault());
class ReplyCheck {
public:
    explicit ReplyCheck(const ReplyDocument& reply) : reply_(reply) {}

    // A top-level number that must be present.
    int required(const char* name, int low, int high);
    // A top-level number that may be missing (then `fallback`).
    int optional(const char* name, int fallback, int low, int high);
    // The same inside the group `group` (e.g. "data0").
    int required(const std::string& group, const char* name, int low, int high);
    int optional(const std::string& group, const char* name, int fallback, int low, int high);
    // A top-level element that must be present (its text may be empty).
    std::string requiredText(const char* name);
    // A list's count element, required and not negative, cut at the first group missing.
    int count(const char* countName, const char* prefix);

    bool ok() const { return fault_.empty(); }
    // "is_reward is missing", "data1/money is not a number in 0..2147483647", ...
    const std::string& fault() const { return fault_; }

    // Whether `text` is a whole decimal number in [low, high]; stores it in `value`.
    static bool parseNumber(const std::string& text, int low, int high, int& value);

private:
    int read(const tinyxml2::XMLElement* element, const std::string& label, bool required, int fallback,
             int low, int high);
    void fail(const std::string& fault);

    const ReplyDocument& reply_;
    std::string fault_;
};
