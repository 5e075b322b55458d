#pragma once
// UserDefault: a small typed key-value store kept in one XML file in the writable folder
// ("UserDefault.xml"), for values that must outlive a run without being part of the save file.
//
// The file is read the first time a value is asked for or set. Setters change memory only;
// flush() writes the whole store to a temporary file beside the real one, syncs it to disk and
// renames it over the old file, so a crash at any moment leaves either the old or the new store,
// never a broken one. The store is also flushed when the process exits normally.
//
// A store file that cannot be parsed is renamed aside ("UserDefault.xml.bad-<unix time>") with
// one log line, and the store starts empty; the next flush writes a fresh file.
//
// Every value is kept as text with its type; getters convert leniently (a value stored as a
// string "12" reads as the integer 12) and return the default when the key is missing or the text
// does not convert. All functions are safe to call from any thread.

#include <map>
#include <mutex>
#include <string>

namespace engine {

class UserDefault {
public:
    /// The process-wide store in the writable folder (created on first use, never destroyed).
    static UserDefault* getInstance();
    /// Flushes and drops the process-wide store; the next getInstance() opens the store of the
    /// writable folder of that time.
    static void destroyInstance();
    /// The store file name inside the writable folder.
    static constexpr const char* kFileName = "UserDefault.xml";

    /// A store kept in `filePath` (tests and tools; the game uses getInstance()).
    explicit UserDefault(std::string filePath);
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    /// Writes the store to disk when it changed since the last flush. False (with a log line)
    /// when the file could not be written; the values stay in memory and the next flush retries.
    bool flush();

    /// The whole store as its file holds it (what a flush would write now), so a copy of it can
    /// be started elsewhere from the same values.
    std::string contents();

    /// Full path of the store file.
    const std::string& getFilePath() const { return filePath_; }

private:
    enum class Kind { Bool, Int, Float, Double, String };
    struct Value {
        Kind kind = Kind::String;
        std::string text;
    };

    void loadLocked();
    void setLocked(const std::string& key, Kind kind, std::string text);
    const Value* findLocked(const std::string& key);
    std::string serializeLocked() const;
    bool writeAtomically(const std::string& content) const;
    void keepBrokenFileAside() const;

    std::mutex mutex_;
    std::string filePath_;
    std::map<std::string, Value> values_;
    bool loaded_ = false;
    bool dirty_ = false;
};

}  // namespace engine
