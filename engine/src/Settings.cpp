#include "engine/Settings.h"

#include <json/json.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <tuple>
#include <utility>

#include "engine/Files.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

namespace engine {

namespace {

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Size and change time (nanoseconds) of a file; -1, -1 when it is not there.
std::pair<long long, long long> fileStamp(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return {-1, -1};
    return {static_cast<long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// A file that does not parse is kept beside the real one, so whatever it still holds can be
// recovered by hand, and the game goes on with defaults.
void setAside(const std::string& path, const char* why) {
    const std::string bad = path + ".bad";
    log("Settings: %s is unreadable (%s); moved aside to %s", path.c_str(), why, bad.c_str());
    if (std::rename(path.c_str(), bad.c_str()) != 0)
        log("Settings: could not move %s aside: %s", path.c_str(), std::strerror(errno));
}

}  // namespace

Settings::Settings(std::string path) : path_(std::move(path)) {
    if (!path_.empty()) load();
}

bool Settings::load() {
    values_.clear();
    written_.clear();
    if (path_.empty()) return true;
    if (!fileExists(path_)) {
        log("Settings: no file at %s yet; starting empty", path_.c_str());
        return true;
    }
    auto text = Files::readFile(path_);
    if (!text) {
        log("Settings: cannot read %s; starting empty", path_.c_str());
        return false;
    }

    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["failIfExtra"] = true;  // a file with junk after the object is not ours
    Json::Value root;
    std::string errors;
    if (!parseJson(*text, root, &errors, builder)) {
        setAside(path_, errors.empty() ? "parse error" : errors.c_str());
        return false;
    }
    if (!root.isObject()) {
        setAside(path_, "not a JSON object");
        return false;
    }

    for (const auto& key : root.getMemberNames()) {
        const Json::Value& v = root[key];
        // Types are taken from the JSON kind itself: the writer always puts a decimal point in
        // a double, so an int and a double that happen to be equal stay apart across a reload.
        switch (v.type()) {
            case Json::booleanValue:
                values_[key] = v.asBool();
                break;
            case Json::intValue:
                if (v.asLargestInt() >= INT_MIN && v.asLargestInt() <= INT_MAX)
                    values_[key] = static_cast<int>(v.asLargestInt());
                else
                    values_[key] = v.asDouble();
                break;
            case Json::uintValue:
                if (v.asLargestUInt() <= static_cast<Json::LargestUInt>(INT_MAX))
                    values_[key] = static_cast<int>(v.asLargestUInt());
                else
                    values_[key] = v.asDouble();
                break;
            case Json::realValue:
                values_[key] = v.asDouble();
                break;
            case Json::stringValue:
                values_[key] = v.asString();
                break;
            default:
                log("Settings: ignoring %s in %s: not a plain value", key.c_str(), path_.c_str());
        }
    }
    return true;
}

bool Settings::flush() {
    if (path_.empty()) {
        log("Settings: flush without a file path");
        return false;
    }
    Json::Value root(Json::objectValue);
    for (const auto& [key, value] : values_) {
        if (const bool* b = std::get_if<bool>(&value))
            root[key] = *b;
        else if (const int* i = std::get_if<int>(&value))
            root[key] = *i;
        else if (const double* d = std::get_if<double>(&value))
            root[key] = *d;
        else
            root[key] = std::get<std::string>(value);
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "  ";
    writer["precision"] = 17;  // doubles come back bit for bit
    std::string text = Json::writeString(writer, root);
    text += '\n';
    // The game flushes after every change it stores; each write is synced to the disk, so a
    // flush with nothing new is skipped, unless the file is no longer the one written.
    if (!written_.empty() && text == written_ &&
        fileStamp(path_) == std::make_pair(writtenSize_, writtenStamp_))
        return true;
    if (!Files::writeFileAtomic(path_, text)) return false;
    written_ = std::move(text);
    std::tie(writtenSize_, writtenStamp_) = fileStamp(path_);
    return true;
}

bool Settings::getBool(const std::string& key, bool def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const bool* b = std::get_if<bool>(&it->second)) return *b;
    if (const int* i = std::get_if<int>(&it->second)) return *i != 0;
    return def;
}

int Settings::getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    if (const double* d = std::get_if<double>(&it->second)) {
        if (std::isfinite(*d) && std::fabs(*d) < 4e9) {
            long long r = std::llround(*d);
            if (r >= INT_MIN && r <= INT_MAX) return static_cast<int>(r);
        }
    }
    return def;
}

double Settings::getDouble(const std::string& key, double def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const double* d = std::get_if<double>(&it->second)) return *d;
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    return def;
}

std::string Settings::getString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const std::string* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

void Settings::setBool(const std::string& key, bool v) { values_[key] = v; }
void Settings::setInt(const std::string& key, int v) { values_[key] = v; }
void Settings::setDouble(const std::string& key, double v) { values_[key] = v; }
void Settings::setString(const std::string& key, const std::string& v) { values_[key] = v; }

}  // namespace engine
