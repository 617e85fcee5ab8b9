// Pictures loaded once and shared by every sprite that shows them.
//
// Textures live in a renderer, but the game builds its scenes whether or not anything is drawn:
// with no renderer set, a picture still gets its size (sprites measure right in update-only
// headless runs) and its texture is made when a renderer is set. Setting another renderer
// remakes every cached texture in it, inside the same Texture objects the sprites hold.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/Ref.h"
#include "engine/Renderer.h"

namespace engine {

class TextureCache {
  public:
    /// The process-wide cache.
    static TextureCache* getInstance();

    /// The texture of a picture resource (found through services().files), loaded on first use;
    /// null (logged) when it is missing or unreadable.
    Texture* addImage(const std::string& name);
    /// Registers an in-memory picture under `key`, replacing what the key held; null when empty.
    Texture* addImage(const Image& image, const std::string& key);
    /// The texture loaded for a name or key, or null.
    Texture* textureForKey(const std::string& name) const;
    /// Forgets one texture (sprites holding it keep it).
    void removeTextureForKey(const std::string& name);
    /// Forgets every texture.
    void removeAllTextures();
    /// Forgets the textures no sprite holds any more.
    void removeUnusedTextures();
    /// Number of textures held.
    std::size_t size() const { return entries_.size(); }

    /// The renderer textures are made in (null: sizes only); cached textures are remade in it.
    void setRenderer(Renderer* r);
    Renderer* getRenderer() const { return renderer_; }

  private:
    struct Entry {
        std::string path;  // file it came from; empty for in-memory pictures
        Image image;       // kept for in-memory pictures only
        RefPtr<Texture> texture;
    };
    const Entry* find(const std::string& name) const;
    bool upload(Entry& e);

    std::unordered_map<std::string, Entry> entries_;
    Renderer* renderer_ = nullptr;
};

/// Full path of a resource through services().files (without one, an existing plain path);
/// empty when it cannot be found.
std::string resolveResourcePath(const std::string& name);

}  // namespace engine
