#include "engine/services/UserDefault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"

namespace engine {
namespace {

constexpr const char* kModule = "UserDefault";
constexpr const char* kRootElement = "userDefaultRoot";

// The index is the numeric value of Kind, so the order here must follow that enum. The names are
// also stored in the file, so renaming one changes how existing entries load.
const char* kindName(int kind) {
    static const char* const names[] = {"bool", "int", "float", "double", "string"};
    return names[kind];
}

// Without a precision, to_chars writes the shortest text that parses back to the same value,
// whatever the locale: 0.1f becomes "0.1". The buffer is ample for the int, float and double
// values passed in.
template <typename T>
std::string numberText(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// from_chars accepts neither leading blanks nor a plus sign, so both are stripped first. " +42\n"
// gives 42, while "42px" fails because parsing stops before the end.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && (*begin == ' ' || *begin == '\t' || *begin == '\n')) ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\n')) --end;
    if (begin < end && *begin == '+') ++begin;
    if (begin == end) return false;
    auto result = std::from_chars(begin, end, out);
    return result.ec == std::errc() && result.ptr == end;  // the whole text must be the number
}

bool writeAll(int fd, const std::string& content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // Interrupted by a signal before anything was written, so the same bytes are tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        // write() may take only part of the data; the loop goes on from the first byte not yet
        // written.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// "/a/b.xml" gives "/a", "/b.xml" gives "/" and a bare "b.xml" gives ".".
std::string parentFolder(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The store and its guard; the process one is never destroyed, so exit-time writers still find
// it. A scope's goes with the scope, flushing its store.
struct SharedStore {
    std::mutex mutex;
    UserDefault* store = nullptr;
    ~SharedStore() { delete store; }
};
SharedStore& shared() {
    static ScopedSlot<SharedStore*> slot;
    return slot.instance([] { return new SharedStore(); });
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    // Not destroyed at exit: game singletons write their last values from their own destructors
    // then, and must find the store still alive. The exit hook below flushes what they wrote, and
    // runs after every destructor of objects created after the store.
    static const bool exitHook = [] {
        std::atexit([] {
            SharedStore& s = shared();
            std::lock_guard lock(s.mutex);
            if (s.store != nullptr) s.store->flush();
        });
        return true;
    }();
    (void)exitHook;
    SharedStore& s = shared();
    std::lock_guard lock(s.mutex);
    if (s.store == nullptr)
        s.store = new UserDefault(FileUtils::getInstance()->getWritablePath() + kFileName);
    return s.store;
}

void UserDefault::destroyInstance() {
    SharedStore& s = shared();
    UserDefault* store = nullptr;
    {
        std::lock_guard lock(s.mutex);
        store = std::exchange(s.store, nullptr);
    }
    delete store;  // flushes
}

UserDefault::UserDefault(std::string filePath) : filePath_(std::move(filePath)) {}

UserDefault::~UserDefault() {
    flush();
}

void UserDefault::loadLocked() {
    if (loaded_) return;
    // Set before reading, so a missing or broken file is not tried again on each access.
    loaded_ = true;
    std::ifstream in(filePath_, std::ios::binary);
    if (!in) return;  // first run: no store yet
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root = nullptr;
    if (doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS)
        root = doc.FirstChildElement(kRootElement);
    // Reached for text that does not parse, an empty file included, and for XML with a different
    // root element.
    if (!root) {
        keepBrokenFileAside();
        return;
    }
    for (const auto* entry = root->FirstChildElement("entry"); entry;
         entry = entry->NextSiblingElement("entry")) {
        const char* key = entry->Attribute("key");
        if (!key) continue;
        Value value;
        const char* type = entry->Attribute("type");
        // A missing or unknown type matches nothing and leaves the default kind of Value; the text
        // is kept either way.
        for (int kind = 0; kind <= static_cast<int>(Kind::String); ++kind) {
            if (type && std::strcmp(type, kindName(kind)) == 0) value.kind = static_cast<Kind>(kind);
        }
        // GetText() returns null for an element without text, which is how an empty string reads
        // back.
        value.text = entry->GetText() ? entry->GetText() : "";
        // If a key occurs twice in the file, the later entry wins.
        values_[key] = std::move(value);
    }
}

void UserDefault::keepBrokenFileAside() const {
    // The time in seconds goes into the name so that copies set aside at different times do not
    // replace each other.
    const std::string aside =
        filePath_ + ".bad-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    if (std::rename(filePath_.c_str(), aside.c_str()) == 0) {
        log(LogLevel::Error, kModule,
            "%s is not a readable store; kept it as %s and started with an empty store", filePath_.c_str(),
            aside.c_str());
    } else {
        log(LogLevel::Error, kModule,
            "%s is not a readable store and could not be moved aside (%s); starting empty, the next flush "
            "replaces it",
            filePath_.c_str(), std::strerror(errno));
    }
}

// The pointer leads into values_, so it must not be used after the lock is released or the entry
// erased.
const UserDefault::Value* UserDefault::findLocked(const std::string& key) {
    loadLocked();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void UserDefault::setLocked(const std::string& key, Kind kind, std::string text) {
    loadLocked();
    auto it = values_.find(key);
    // Storing an equal value does not cause a disk write. A change of kind alone does, for example
    // from the integer 1 to the string "1".
    if (it != values_.end() && it->second.kind == kind && it->second.text == text) return;
    values_[key] = Value{kind, std::move(text)};
    dirty_ = true;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard lock(mutex_);
    const Value* value = findLocked(key);
    if (!value) return defaultValue;
    if (value->text == "true") return true;
    if (value->text == "false") return false;
    // Numbers count as booleans too: "0" is false and "2" is true, while "yes" or "1.5" gives the
    // default.
    long long number = 0;
    return parseNumber(value->text, number) ? number != 0 : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard lock(mutex_);
    const Value* value = findLocked(key);
    if (!value) return defaultValue;
    int number = 0;
    if (parseNumber(value->text, number)) return number;
    double real = 0;
    // Real numbers are cut toward zero, so "3.7" gives 3. The range is checked first because
    // converting a value outside int is undefined; "3e9" therefore gives the default, and NaN
    // fails both comparisons.
    if (parseNumber(value->text, real) && real >= -2147483648.0 && real < 2147483648.0)
        return static_cast<int>(real);
    return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    std::lock_guard lock(mutex_);
    const Value* value = findLocked(key);
    float number = 0;
    return value && parseNumber(value->text, number) ? number : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    std::lock_guard lock(mutex_);
    const Value* value = findLocked(key);
    double number = 0;
    return value && parseNumber(value->text, number) ? number : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(mutex_);
    const Value* value = findLocked(key);
    // Returns the stored text whatever the kind, so an integer 5 reads as "5".
    return value ? value->text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard lock(mutex_);
    setLocked(key, Kind::Bool, value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    setLocked(key, Kind::Int, numberText(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    setLocked(key, Kind::Float, numberText(value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    std::lock_guard lock(mutex_);
    setLocked(key, Kind::Double, numberText(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    setLocked(key, Kind::String, value);
}

bool UserDefault::hasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    return findLocked(key) != nullptr;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    // Without loading first, the key would not be found in the empty map, and the later load would
    // bring it back.
    loadLocked();
    if (values_.erase(key) > 0) dirty_ = true;
}

std::string UserDefault::contents() {
    std::lock_guard lock(mutex_);
    loadLocked();
    return serializeLocked();
}

std::string UserDefault::serializeLocked() const {
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    auto* root = doc.NewElement(kRootElement);
    doc.InsertEndChild(root);
    // The document owns every node it creates, so nothing is freed here.
    for (const auto& [key, value] : values_) {
        auto* entry = doc.NewElement("entry");
        entry->SetAttribute("key", key.c_str());
        entry->SetAttribute("type", kindName(static_cast<int>(value.kind)));
        entry->SetText(value.text.c_str());
        root->InsertEndChild(entry);
    }
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    // CStrSize() counts the terminating zero, which must not end up in the file.
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

bool UserDefault::writeAtomically(const std::string& content) const {
    const std::string folder = parentFolder(filePath_);
    ::mkdir(folder.c_str(), 0755);  // usually exists already; errors surface at open
    // Placed beside the target because rename() can replace a file only within one filesystem.
    const std::string temp = filePath_ + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log(LogLevel::Error, kModule, "cannot create %s (%s): check that the writable folder is writable",
            temp.c_str(), std::strerror(errno));
        return false;
    }
    // The data must be on disk before the rename, or a crash could leave the final name on
    // incomplete contents.
    bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    const int writeError = errno;
    // close() stands first so that the descriptor is released even when writing failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        log(LogLevel::Error, kModule, "cannot write %s (%s): is the disk full?", temp.c_str(),
            std::strerror(writeError));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename replaces the old file in one step, so a reader sees either the old store or the
    // new one, never a partial file.
    if (std::rename(temp.c_str(), filePath_.c_str()) != 0) {
        log(LogLevel::Error, kModule, "cannot replace %s (%s)", filePath_.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open the folder is not an error, as the new file is already in place.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

// The lock is held through the disk write, so other accessors wait for it. With nothing changed it
// returns true without touching the file.
bool UserDefault::flush() {
    std::lock_guard lock(mutex_);
    if (!dirty_) return true;
    if (!writeAtomically(serializeLocked())) return false;
    // Cleared only after a successful write, so a failed flush leaves the changes for the next
    // one.
    dirty_ = false;
    return true;
}

}  // namespace engine
