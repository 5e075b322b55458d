#pragma once
// A small reader for XML property lists (the subset sprite sheets and animation lists use:
// dict, array, string, integer, real, true, false, date and data as text).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace engine::plist {

struct Value {
    enum class Kind { String, Integer, Real, Boolean, Dict, Array };
    Kind kind = Kind::String;
    std::string text;  // string, integer, real (as written)
    bool boolean = false;
    std::map<std::string, Value> dict;
    std::vector<Value> array;

    bool isDict() const { return kind == Kind::Dict; }
    const Value* find(const std::string& key) const;
    std::string string(const std::string& key, const std::string& fallback = "") const;
    /// Numbers, booleans and numeric strings as a number.
    double number(const std::string& key, double fallback = 0.0) const;
    bool flag(const std::string& key, bool fallback = false) const;
};

/// Parses property-list bytes; nullopt (with `error` set) when they are not a property list.
std::optional<Value> parse(const std::vector<unsigned char>& bytes, std::string& error);

/// "{x,y}" and "{{x,y},{w,h}}" as used by sheet tools; nullopt when malformed.
std::optional<Vec2> parsePoint(const std::string& text);
std::optional<Size> parseSize(const std::string& text);
std::optional<Rect> parseRect(const std::string& text);

}  // namespace engine::plist
