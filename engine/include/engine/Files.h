// Packaged resources (roots x search paths) and the writable directory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Files {
  public:
    /// Resource roots, searched in order (an artist's hand-made folder before the generated one).
    void setResourceRoots(std::vector<std::string> roots) { roots_ = std::move(roots); }
    const std::vector<std::string>& resourceRoots() const { return roots_; }
    /// Sub-folders tried inside each root before the root itself (the game uses {"hd"}).
    void setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    /// Writable directory (created when missing); ends without a slash.
    void setWritableDir(const std::string& dir);
    const std::string& writableDir() const { return writableDir_; }

    /// Full path of a resource, or empty when no root has it. Absolute paths are returned as they
    /// are when the file exists.
    std::string fullPathFor(const std::string& name) const;
    /// True when `fullPathFor` finds the resource.
    bool exists(const std::string& name) const { return !fullPathFor(name).empty(); }
    /// Bytes of a resource; nullopt when missing or unreadable.
    std::optional<std::vector<uint8_t>> readResource(const std::string& name) const;
    /// Text of a resource; nullopt when missing or unreadable.
    std::optional<std::string> readResourceText(const std::string& name) const;
    /// Path inside the writable directory.
    std::string writablePath(const std::string& name) const;

    /// Reads a whole file by path.
    static std::optional<std::string> readFile(const std::string& path);
    /// How a written file survives a crash or a power cut.
    enum class Durability {
        Synced,      // on the disk before the call returns
        Replaceable  // atomic, but not waited for: a copy the program makes again if lost
    };
    /// Writes a whole file atomically (temporary file + rename).
    static bool writeFileAtomic(const std::string& path, const std::string& data,
                                Durability durability = Durability::Synced);

  private:
    std::vector<std::string> roots_;
    std::vector<std::string> searchPaths_;
    std::string writableDir_ = ".";
};

}  // namespace engine
