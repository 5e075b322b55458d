// The user-default store file: whatever the file holds, the store loads (or puts a broken file
// aside), answers every getter for the keys it names, and writes a file that loads back the same.

#include <tinyxml2.h>
#include <algorithm>

#include "FuzzSupport.h"
#include "engine/services/UserDefault.h"

namespace {

std::filesystem::path& folder() {
    static std::filesystem::path dir;
    return dir;
}

// Element names of the document (the keys a store file may hold), a few at most.
std::vector<std::string> namesIn(const std::string& text) {
    std::vector<std::string> names = {"", "missing"};
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return names;
    int budget = 16;
    std::vector<const tinyxml2::XMLElement*> todo = {doc.RootElement()};
    while (!todo.empty() && budget-- > 0) {
        const tinyxml2::XMLElement* e = todo.back();
        todo.pop_back();
        if (!e) continue;
        names.push_back(e->Name());
        if (const char* key = e->Attribute("key")) names.push_back(key);
        if (const char* key = e->Attribute("name")) names.push_back(key);
        for (const auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) todo.push_back(c);
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLogs();
    folder() = fuzzsupport::scratchFolder("UserDefaultFuzzer");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    const std::filesystem::path file = folder() / engine::UserDefault::kFileName;
    fuzzsupport::writeFile(file, data, size);
    const std::vector<std::string> keys = namesIn(fuzzsupport::text(data, size));

    std::vector<std::string> seen;
    {
        engine::UserDefault store(file.string());
        for (const std::string& key : keys) {
            (void)store.getBoolForKey(key, true);
            (void)store.getIntegerForKey(key, -7);
            (void)store.getFloatForKey(key, 1.5f);
            (void)store.getDoubleForKey(key, 2.5);
            seen.push_back(store.getStringForKey(key, "default"));
        }
        store.setIntegerForKey("fuzz.touched", 1);  // makes the store dirty so it writes its file
        if (!store.flush()) __builtin_trap();
    }
    // The file the store wrote must load back to the same values.
    engine::UserDefault again(file.string());
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] != "fuzz.touched" && again.getStringForKey(keys[i], "default") != seen[i])
            __builtin_trap();
    if (again.getIntegerForKey("fuzz.touched") != 1) __builtin_trap();
    return 0;
}
