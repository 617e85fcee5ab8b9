// Key-value stored settings in the writable directory. `flush` writes atomically
// (temporary file + rename), so a crash never leaves half a file behind.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

class Settings {
  public:
    /// Loads settings from `path` (a missing or unreadable file starts empty, logged).
    explicit Settings(std::string path = {});
    /// Re-reads the file; returns false when it existed but could not be parsed.
    bool load();
    /// Writes every value to the file atomically; false when it could not be written. A flush
    /// that would write what this object last wrote, to a file still as it left it, writes
    /// nothing.
    bool flush();
    bool getBool(const std::string& key, bool def = false) const;
    int getInt(const std::string& key, int def = 0) const;
    double getDouble(const std::string& key, double def = 0) const;
    std::string getString(const std::string& key, const std::string& def = {}) const;
    void setBool(const std::string& key, bool v);
    void setInt(const std::string& key, int v);
    void setDouble(const std::string& key, double v);
    void setString(const std::string& key, const std::string& v);
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    void remove(const std::string& key) { values_.erase(key); }
    const std::string& path() const { return path_; }

    using Value = std::variant<bool, int, double, std::string>;
    const std::map<std::string, Value>& values() const { return values_; }

  private:
    std::string path_;
    std::map<std::string, Value> values_;
    // What the last flush wrote, and the file's size and change time right after it.
    std::string written_;
    long long writtenSize_ = -1, writtenStamp_ = -1;
};

}  // namespace engine
