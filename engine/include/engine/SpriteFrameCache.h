// Named sprite frames: the frames of sprite sheets (an XML property list beside its picture)
// and loose pictures registered under a frame name.
#pragma once

#include <optional>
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
    /// Reads only a sheet description's frame names; its picture is read, and its frames made,
    /// the first time one of those names is asked for. False (logged) when unreadable.
    bool addSpriteFramesWhenUsed(const std::string& plist);
    /// Registers `rect` of a whole picture under `name`, the picture read when first asked for.
    void addImageFrameWhenUsed(const std::string& name, const std::string& file, const Rect& rect);
    /// Registers one frame under `name` (replacing what the name held).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame called `name`; null (logged) when there is none.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    SpriteFrame* spriteFrameByName(const std::string& name) const {
        return getSpriteFrameByName(name);
    }
    /// True when a frame is called `name` (no log).
    bool hasSpriteFrame(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    /// Forgets every frame and loaded sheet.
    void removeSpriteFrames();
    /// Frames made so far (those waiting for their first use are not counted).
    std::size_t size() const { return frames_.size(); }

  private:
    // Where a frame not made yet comes from: a sheet, or a rectangle of a whole picture.
    struct Waiting {
        std::string plist;
        std::string file;
        std::optional<Rect> rect;
    };
    bool load(const std::string& plist, const std::string* textureFile, bool onlyWaiting) const;
    bool makeWaiting(const std::string& name) const;

    // Mutable: a lookup may make a waiting frame, which is caching, not a change of contents.
    mutable std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    mutable std::set<std::string> loadedSheets_;
    mutable std::unordered_map<std::string, Waiting> waiting_;
};

}  // namespace engine
