/*
 * Finds and reads resource files and writes files under the writable directory. Resource names are
 * resolved by fullPathFor() against the roots and search paths, and both resource readers build on
 * it and on readFile(). A failed lookup or read gives an empty result instead of an error. Writes
 * go to a temporary file that then replaces the target, so a failed write leaves the old contents
 * in place.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

bool isRegularFile(const std::string& path) {
    struct stat st;
    // stat() follows symbolic links, so a link to a regular file counts, while a directory does
    // not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Compares whole path components: "a/../b" is caught, but a name such as "a..b" is allowed.
bool hasParentComponent(const std::string& name) {
    for (const auto& part : fs::path(name))
        if (part == "..") return true;
    return false;
}

std::string joinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        // One call may take only part of the data or be interrupted by a signal, so the loop goes
        // on from the bytes already written.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

void Files::setWritableDir(const std::string& dir) {
    // An empty name means the current directory. Trailing slashes go, so "saves//" becomes
    // "saves", but a lone "/" stays.
    std::string d = dir.empty() ? std::string(".") : dir;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    std::error_code ec;
    fs::create_directories(d, ec);
    if (ec) log("Files: cannot create writable directory %s: %s", d.c_str(), ec.message().c_str());
    // Kept even if it couldn't be created; later writes then fail and report it themselves.
    writableDir_ = d;
}

std::string Files::fullPathFor(const std::string& name) const {
    if (name.empty()) return {};
    // An absolute path skips the roots but must still name an existing file.
    if (name.front() == '/') return isRegularFile(name) ? name : std::string();
    // Resource names come from our own content, but a name climbing out of the roots is never
    // what the content meant, so it is refused rather than followed.
    if (hasParentComponent(name)) {
        log("Files: refused resource name with '..': %s", name.c_str());
        return {};
    }
    for (const auto& root : roots_) {
        // The first match wins, and each root is finished before the next. With roots A and B and
        // search path "hd", the order is A/hd, A, B/hd, B.
        for (const auto& sp : searchPaths_) {
            std::string p = joinPath(joinPath(root, sp), name);
            if (isRegularFile(p)) return p;
        }
        std::string p = joinPath(root, name);
        if (isRegularFile(p)) return p;
    }
    return {};
}

std::optional<std::vector<uint8_t>> Files::readResource(const std::string& name) const {
    std::string path = fullPathFor(name);
    if (path.empty()) return std::nullopt;
    auto text = readFile(path);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

std::optional<std::string> Files::readResourceText(const std::string& name) const {
    std::string path = fullPathFor(name);
    if (path.empty()) return std::nullopt;
    return readFile(path);
}

std::string Files::writablePath(const std::string& name) const {
    if (!name.empty() && name.front() == '/') return name;
    return joinPath(writableDir_, name);
}

std::optional<std::string> Files::readFile(const std::string& path) {
    if (!isRegularFile(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

bool Files::writeFileAtomic(const std::string& path, const std::string& data,
                            Durability durability) {
    const bool synced = durability == Durability::Synced;
    if (path.empty()) return false;
    // The temporary file sits beside the target so the rename stays within one file system
    // (and is therefore atomic). Its name is fixed: a leftover from an interrupted write is
    // simply overwritten by the next one instead of piling up.
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("Files: cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    // Syncs the data before the rename below, so the new name can't come to stand for contents
    // that never reached the disk.
    bool ok = writeAll(fd, data) && (!synced || ::fsync(fd) == 0);
    // Saved here because close() may overwrite errno.
    int err = errno;
    // close() can be the first to report a failed write, but it doesn't hide an earlier error.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        log("Files: writing %s failed: %s", path.c_str(), std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
    }
    if (!synced) return true;
    // Make the rename itself durable; failing here leaves a complete file either way.
    std::string dir = fs::path(path).parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
