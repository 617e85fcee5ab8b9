// Named sprite frames: the frames of sprite sheets (an XML property list beside its picture)
// and loose pictures registered under a frame name.
#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    /// The process-wide cache.
    static SpriteFrameCache* getInstance();

    /// Adds every frame of a sheet description (picture: its metadata textureFileName, else the
    /// same name ending in .png); false (logged, nothing added) when unreadable or malformed.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// Same, with the sheet's picture named by the caller.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    /// Registers one frame under `name` (replacing what the name held).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame called `name`; null (logged) when there is none.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    SpriteFrame* spriteFrameByName(const std::string& name) const {
        return getSpriteFrameByName(name);
    }
    /// True when a frame is called `name` (no log).
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    void removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }
    /// Forgets every frame and loaded sheet.
    void removeSpriteFrames();
    std::size_t size() const { return frames_.size(); }

private:
    bool load(const std::string& plist, const std::string* textureFile);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::set<std::string> loadedSheets_;
};

}  // namespace engine
