// The game server's request side: form-body decoding, the typed parameter checks scripts make, and
// the XML reply that carries decoded text back to the game, which must read the same text again.

#include <tinyxml2.h>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FormParams.h"
#include "RequestError.h"
#include "ScriptRequest.h"
#include "XmlReply.h"

using zombies::server::FormParams;
using zombies::server::RequestError;
using zombies::server::ScriptRequest;
using zombies::server::XmlReply;

namespace {

// How the XML library reads text back: each "\r\n", "\n\r", lone "\r" or lone "\n" as one "\n",
// and a text of white space only as no text.
std::string asXmlReadsIt(std::string text) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return "";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            const char pair = text[i] == '\r' ? '\n' : '\r';
            out.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == pair) ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string textOf(const tinyxml2::XMLElement* e) {
    return e && e->GetText() ? e->GetText() : "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    FormParams params;
    std::string error;
    if (!FormParams::parse(body, params, error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    std::string note;
    const ScriptRequest request{params, 0, 0, 0, note};
    XmlReply reply;
    std::vector<std::string> sent;
    reply.open("data0");
    for (const auto& [name, value] : params.all()) {
        if (name.empty()) __builtin_trap();  // the decoder refuses nameless parameters
        try {
            const int64_t n = request.integer(name, -1000, 1000);
            if (n < -1000 || n > 1000) __builtin_trap();
            reply.add("number", n);
        } catch (const RequestError& e) {
            if (e.status() != 400) __builtin_trap();
        }
        try {
            (void)request.integerOr(name, 5, INT64_MIN, INT64_MAX);
            (void)request.text(name, 16);
        } catch (const RequestError&) {
        }
        reply.add("value", value);
        sent.push_back(value);
        if (sent.size() == 32) break;
    }
    reply.close();

    const std::string xml = reply.str();
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) __builtin_trap();
    const tinyxml2::XMLElement* group = doc.FirstChildElement("data0");
    if (!group) __builtin_trap();
    size_t i = 0;
    for (const auto* e = group->FirstChildElement("value"); e; e = e->NextSiblingElement("value"), ++i)
        if (i >= sent.size() || textOf(e) != asXmlReadsIt(sent[i])) __builtin_trap();
    if (i != sent.size()) __builtin_trap();
    return 0;
}
