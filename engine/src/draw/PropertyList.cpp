/*
 * Turns XML property-list bytes into a tree of Value nodes and reads typed values out of it.
 * parse() checks the document and its root, then parseElement() descends recursively, stopping at
 * the first error and passing its message up. Numbers stay as text in the tree and are converted
 * when number() or flag() asks for them. The point, size and rectangle parsers are separate
 * helpers that share numbers().
 */
#include "PropertyList.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

namespace engine::plist {
namespace {

bool parseElement(const tinyxml2::XMLElement* e, Value& out, std::string& error, int depth) {
    // Bounds the recursion, so deeply nested input ends in an error instead of exhausting the
    // stack. The root value has depth 0.
    if (depth > 64) {
        error = "nesting too deep";
        return false;
    }
    const char* name = e->Name();
    // GetText() returns null for an element without text, and a std::string must not be built from
    // null.
    auto text = [e] { return std::string(e->GetText() ? e->GetText() : ""); };
    if (std::strcmp(name, "dict") == 0) {
        out.kind = Value::Kind::Dict;
        for (const tinyxml2::XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
            if (std::strcmp(k->Name(), "key") != 0) {
                error = std::string("expected <key> in <dict>, found <") + k->Name() + ">";
                return false;
            }
            // Keys and values are alternating siblings. Setting k to the value at the end of the
            // pass makes the loop's own step land on the next key.
            const tinyxml2::XMLElement* v = k->NextSiblingElement();
            if (!v) {
                error = std::string("key \"") + (k->GetText() ? k->GetText() : "") + "\" has no value";
                return false;
            }
            Value child;
            if (!parseElement(v, child, error, depth + 1)) return false;
            // A repeated key replaces the earlier value, and a key without text is stored under
            // the empty string.
            out.dict[k->GetText() ? k->GetText() : ""] = std::move(child);
            k = v;
        }
    } else if (std::strcmp(name, "array") == 0) {
        out.kind = Value::Kind::Array;
        for (const tinyxml2::XMLElement* v = e->FirstChildElement(); v; v = v->NextSiblingElement()) {
            Value child;
            if (!parseElement(v, child, error, depth + 1)) return false;
            out.array.push_back(std::move(child));
        }
    } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
               std::strcmp(name, "data") == 0) {
        out.kind = Value::Kind::String;
        out.text = text();
    } else if (std::strcmp(name, "integer") == 0) {
        out.kind = Value::Kind::Integer;
        out.text = text();
    } else if (std::strcmp(name, "real") == 0) {
        out.kind = Value::Kind::Real;
        out.text = text();
    } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        out.kind = Value::Kind::Boolean;
        out.boolean = name[0] == 't';
    } else {
        error = std::string("unknown element <") + name + ">";
        return false;
    }
    return true;
}

// Splits "{a,b}" into numbers; nested braces are removed first.
std::optional<std::vector<float>> numbers(const std::string& text, std::size_t count) {
    std::string flat;
    for (char c : text)
        if (c != '{' && c != '}') flat.push_back(c);
    std::vector<float> values;
    const char* p = flat.c_str();
    while (*p) {
        while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n') ++p;
        if (!*p) break;
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        // strtof leaves end at p when no number starts there, as at the x in "1,x". Without this
        // exit the loop would stay on that character for ever.
        if (end == p) return std::nullopt;
        values.push_back(v);
        p = end;
    }
    if (values.size() != count) return std::nullopt;
    return values;
}

}  // namespace

// The result points into this value's own map, so it must not be used after the entry is removed
// or the Value destroyed.
const Value* Value::find(const std::string& key) const {
    if (kind != Kind::Dict) return nullptr;
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

std::string Value::string(const std::string& key, const std::string& fallback) const {
    const Value* v = find(key);
    return v && v->kind != Kind::Dict && v->kind != Kind::Array ? v->text : fallback;
}

double Value::number(const std::string& key, double fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (v->kind == Kind::Boolean) return v->boolean ? 1.0 : 0.0;
    if (v->kind == Kind::Dict || v->kind == Kind::Array || v->text.empty()) return fallback;
    char* end = nullptr;
    const double d = std::strtod(v->text.c_str(), &end);
    // Text after a leading number is ignored, so "12px" gives 12, while "px" gives the fallback.
    return end == v->text.c_str() ? fallback : d;
}

bool Value::flag(const std::string& key, bool fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (v->kind == Kind::Boolean) return v->boolean;
    // Going through number() makes the string "1" true and "0" false. Text that is no number gives
    // back the fallback, carried as 1.0 or 0.0.
    return number(key, fallback ? 1.0 : 0.0) != 0.0;
}

std::optional<Value> parse(const std::vector<unsigned char>& bytes, std::string& error) {
    tinyxml2::XMLDocument doc;
    if (bytes.empty()) {
        error = "no data";
        return std::nullopt;
    }
    // The length is passed because the bytes need not end in a zero.
    if (doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != tinyxml2::XML_SUCCESS) {
        error = doc.ErrorStr() ? doc.ErrorStr() : "not XML";
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), "plist") != 0 || !root->FirstChildElement()) {
        error = "not a property list (no <plist> root with a value)";
        return std::nullopt;
    }
    Value value;
    // Just the first element under the root is read. On failure the partly filled value is dropped
    // with this scope.
    if (!parseElement(root->FirstChildElement(), value, error, 0)) return std::nullopt;
    return value;
}

std::optional<Vec2> parsePoint(const std::string& text) {
    auto v = numbers(text, 2);
    if (!v) return std::nullopt;
    return Vec2((*v)[0], (*v)[1]);
}

std::optional<Size> parseSize(const std::string& text) {
    auto v = numbers(text, 2);
    if (!v) return std::nullopt;
    return Size((*v)[0], (*v)[1]);
}

std::optional<Rect> parseRect(const std::string& text) {
    // The four numbers are passed on in the order x, y, width, height.
    auto v = numbers(text, 4);
    if (!v) return std::nullopt;
    return Rect((*v)[0], (*v)[1], (*v)[2], (*v)[3]);
}

}  // namespace engine::plist
