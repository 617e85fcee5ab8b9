// Pictures loaded once and shared by every sprite that shows them.
//
// Textures live in a renderer, but the game builds its scenes whether or not anything is drawn:
// a picture from a file first gets only its size (sprites measure right in update-only headless
// runs), and its pixels are decoded into the renderer when it is first drawn (`realize`), so a
// picture that is never shown costs no memory. Setting another renderer drops those pixels (they
// come back on the next draw) and remakes in-memory pictures at once, inside the same Texture
// objects the sprites hold.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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
    /// A texture of one rectangle (pixels) of a picture resource, as if the rectangle were a
    /// picture of its own: decoded from the file when first drawn and kept without the rest of
    /// the picture. Null (logged) when the picture is missing or the rectangle not inside it.
    Texture* addImageRegion(const std::string& name, int x, int y, int w, int h);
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
    enum class Realized { Now, Later, No };
    /// Decodes a cached picture that has only its size into `r`, the cache's renderer, when `r`
    /// is about to draw it (Now); with decoding put off, notes it for `decodeWanted` (Later);
    /// No when `t` is not such a picture or cannot be read.
    Realized realize(Texture* t, Renderer* r);
    /// While on, pictures wanted by a draw are only noted, to be decoded side by side by
    /// `decodeWanted` (a new scene's first frame needs several at once).
    void setDecodeLater(bool on) { decodeLater_ = on; }
    bool decodeLater() const { return decodeLater_; }
    /// Decodes the noted pictures on several threads; the number now drawable.
    int decodeWanted();
    /// Drops the pixels of pictures from files not drawn since `pass` of the cache's renderer
    /// (they are decoded again on their next draw), only those of `minPixels` pixels or more;
    /// the number dropped.
    int dropUndrawnSince(uint64_t pass, int64_t minPixels = 0);

  private:
    struct Entry {
        std::string path;                 // file it came from; empty for in-memory pictures
        std::optional<PixelRect> region;  // only this part of the file's picture
        Image image;                      // kept for in-memory pictures only
        RefPtr<Texture> texture;
        bool failed = false;  // the file could not be decoded into this renderer
    };
    const Entry* find(const std::string& name) const;
    bool upload(Entry& e);

    std::unordered_map<std::string, Entry> entries_;
    Renderer* renderer_ = nullptr;
    bool decodeLater_ = false;
    std::vector<std::string> wanted_;  // keys of entries noted by realize
};

/// Full path of a resource through services().files (without one, an existing plain path);
/// empty when it cannot be found.
std::string resolveResourcePath(const std::string& name);

}  // namespace engine
