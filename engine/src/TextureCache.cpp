/*
 * Keeps a shared Texture for each picture file, file region or caller-supplied image, in a map
 * keyed by resolved path, path plus rectangle, or the caller's key. Adding a PNG records only its
 * size; realize() later gets the pixels for a texture that has none, either at once through
 * upload() or by noting the key in wanted_ for decodeWanted(). That call decodes on several
 * threads but creates textures only on its own. Pixels move into the existing Texture through
 * takeBackendFrom(), so pointers already handed out keep working when pixels are dropped, restored
 * or rebuilt for another renderer.
 */
#include "engine/TextureCache.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace engine {

namespace {

/// Width and height from a PNG's header, without decoding its pixels.
bool pngSize(const std::string& path, int& w, int& h) {
    // On false, w and h are left as they were, and addImage() falls back to a full decode to learn
    // the size.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // 24 bytes reach just far enough: 8 of signature, 4 of chunk length, 4 of chunk type, then 4
    // each for width and height.
    unsigned char head[24];
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length is tested first, because after a short read the rest of head is uninitialized.
    if (n < sizeof head || std::memcmp(head, kSignature, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    // PNG stores numbers high byte first: 00 00 02 80 is 2 * 256 + 128 = 640. The casts come
    // before the shifts so that a high byte of 0x80 or more does not run into the sign bit of an
    // int.
    auto be32 = [&](int at) {
        return (static_cast<uint32_t>(head[at]) << 24) |
               (static_cast<uint32_t>(head[at + 1]) << 16) |
               (static_cast<uint32_t>(head[at + 2]) << 8) | head[at + 3];
    };
    const uint32_t pw = be32(16), ph = be32(20);
    // Sides of 1 to 32768 pass, which also keeps the casts to int below from overflowing.
    if (pw == 0 || ph == 0 || pw > 1u << 15 || ph > 1u << 15) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

// Makes a texture that knows its size but has no backend, so layout can use it before any pixels
// exist.
RefPtr<Texture> sizeOnlyTexture(int w, int h) {
    auto* t = new Texture();
    t->setBackend(nullptr, w, h, nullptr);
    RefPtr<Texture> held(t);
    // Gives up the reference that came with new, leaving the RefPtr's as the only one.
    // removeUnusedTextures() depends on this: it reads a count of 1 as held by the cache alone.
    t->release();
    return held;
}

}  // namespace

// An empty result means not found. When a Files service exists its answer is final; otherwise the
// name itself is returned, provided it is a regular file and not a directory.
std::string resolveResourcePath(const std::string& name) {
    if (name.empty()) return {};
    if (Files* files = services().files) return files->fullPathFor(name);
    struct stat st;
    return ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? name : std::string();
}

TextureCache* TextureCache::getInstance() {
    // Never destroyed: renderers torn down at exit still reach it.
    static TextureCache* cache = new TextureCache();
    return cache;
}

// Tries the name as a literal key first, which serves callers' keys, region keys and full paths
// without touching the file system, and only then its resolved path. The pointer is good until
// that entry is erased.
const TextureCache::Entry* TextureCache::find(const std::string& name) const {
    auto it = entries_.find(name);
    if (it != entries_.end()) return &it->second;
    const std::string path = resolveResourcePath(name);
    if (path.empty()) return nullptr;
    it = entries_.find(path);
    return it == entries_.end() ? nullptr : &it->second;
}

bool TextureCache::upload(Entry& e) {
    // Having no renderer is not a failure: the entry stays, with its size only, until a renderer
    // is set.
    if (!renderer_) return true;
    RefPtr<Texture> made;
    if (!e.path.empty()) {
        Image loaded;
        // Decodes just the one rectangle, so the region's texture does not depend on the whole
        // picture being loaded.
        if (e.region) {
            std::vector<Image> parts;
            std::string why;
            if (!loadImageParts(e.path, {*e.region}, parts, &why)) {
                log("%s", why.c_str());
                return false;
            }
            loaded = std::move(parts.front());
        } else if (!loadImage(e.path, loaded)) {
            return false;
        }
        made = renderer_->createTexture(std::move(loaded));
    } else {
        // Passed without a move, because this entry has no file to read again: e.image must
        // survive for the next renderer.
        made = renderer_->createTexture(e.image);
    }
    if (!made) {
        log("TextureCache: renderer could not take %s", e.path.c_str());
        return false;
    }
    e.texture->takeBackendFrom(*made);
    return true;
}

// Returns a pointer the cache owns; a caller that keeps it across removals needs its own
// reference. Null means the name was not found or the picture could not be used, and then nothing
// is stored.
Texture* TextureCache::addImage(const std::string& name) {
    if (const Entry* e = find(name)) return e->texture.get();
    const std::string path = resolveResourcePath(name);
    if (path.empty()) {
        log("TextureCache: no picture named %s", name.c_str());
        return nullptr;
    }
    Entry e;
    e.path = path;
    // Only the size now: the picture is decoded when it is first drawn, so sheets and
    // backgrounds a scene names but never shows (the other screen shape's) cost no memory.
    int w = 0, h = 0;
    if (pngSize(path, w, h)) {
        e.texture = sizeOnlyTexture(w, h);
    } else {
        Image img;
        // Without a readable PNG header the size is known only after decoding, so the pixels just
        // decoded go to the renderer now instead of being decoded again at the first draw.
        if (!loadImage(path, img)) return nullptr;
        e.texture = sizeOnlyTexture(img.width, img.height);
        if (renderer_) {
            RefPtr<Texture> made = renderer_->createTexture(std::move(img));
            if (!made) return nullptr;
            e.texture->takeBackendFrom(*made);
        }
    }
    // Must equal the map key below, since realize() finds the entry through the texture's path().
    e.texture->setPath(path);
    Texture* t = e.texture.get();
    entries_[path] = std::move(e);
    return t;
}

// Adds the whole picture first, for its path and size, then gives the region an entry of its own.
// Asking for 32x16 at 64,0 of a.png yields the key "a.png#64,0,32,16", and asking again returns
// the same texture.
Texture* TextureCache::addImageRegion(const std::string& name, int x, int y, int w, int h) {
    Texture* whole = addImage(name);
    if (!whole) return nullptr;
    const std::string& path = whole->path();
    // The rectangle may touch the edge but not cross it: in a picture 100 wide, x 80 with w 20
    // passes and w 21 is refused.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > whole->getPixelsWide() ||
        y + h > whole->getPixelsHigh()) {
        log("TextureCache: %d,%d %dx%d is not inside %s", x, y, w, h, name.c_str());
        return nullptr;
    }
    const std::string key = path + "#" + std::to_string(x) + "," + std::to_string(y) + "," +
                            std::to_string(w) + "," + std::to_string(h);
    if (auto it = entries_.find(key); it != entries_.end()) return it->second.texture.get();
    Entry e;
    e.path = path;
    e.region = PixelRect{x, y, w, h};
    e.texture = sizeOnlyTexture(w, h);
    e.texture->setPath(key);
    Texture* t = e.texture.get();
    entries_[key] = std::move(e);
    return t;
}

// Takes pixels at four bytes each, so a 2x3 image needs at least 24 bytes. The entry's path stays
// empty, which marks it elsewhere as having no file behind it. An entry already under this key is
// replaced, not returned.
Texture* TextureCache::addImage(const Image& image, const std::string& key) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        log("TextureCache: empty picture for %s", key.c_str());
        return nullptr;
    }
    Entry e;
    e.image = image;
    e.texture = sizeOnlyTexture(image.width, image.height);
    e.texture->setPath(key);
    if (!upload(e)) return nullptr;
    Texture* t = e.texture.get();
    entries_[key] = std::move(e);
    return t;
}

Texture* TextureCache::textureForKey(const std::string& name) const {
    const Entry* e = find(name);
    return e ? e->texture.get() : nullptr;
}

// Regions of the removed file have entries of their own and stay.
void TextureCache::removeTextureForKey(const std::string& name) {
    if (entries_.erase(name)) return;
    const std::string path = resolveResourcePath(name);
    if (!path.empty()) entries_.erase(path);
}

void TextureCache::removeAllTextures() { entries_.clear(); }

// A whole picture can go while its regions stay, since each region decodes from the file by
// itself.
void TextureCache::removeUnusedTextures() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture->getReferenceCount() == 1)
            it = entries_.erase(it);
        else
            ++it;
    }
}

void TextureCache::setRenderer(Renderer* r) {
    if (renderer_ == r) return;
    renderer_ = r;
    // Textures still waiting are noted again by realize() if they are drawn with the new renderer.
    wanted_.clear();
    for (auto& [key, e] : entries_) {
        // A picture the old renderer could not take gets another try.
        e.failed = false;
        if (!e.path.empty()) {
            // Pictures from files are decoded again on their next draw, in the new renderer.
            e.texture->setBackend(nullptr, e.texture->getPixelsWide(), e.texture->getPixelsHigh(),
                                  nullptr);
            continue;
        }
        // Pictures without a file are uploaded at once from the image kept in the entry.
        if (r && !upload(e))
            log("TextureCache: %s keeps no picture in the new renderer", key.c_str());
    }
}

// Frees the pixels of file pictures last drawn before the given pass, returning how many. With
// pass 100, one last drawn in 99 goes and one drawn in 100 stays. Size and entry remain, so
// realize() can bring the pixels back; pictures smaller than minPixels are left alone.
int TextureCache::dropUndrawnSince(uint64_t pass, int64_t minPixels) {
    int dropped = 0;
    for (auto& [key, e] : entries_) {
        Texture* t = e.texture.get();
        if (e.path.empty() || !t->handle() || t->lastDrawnPass() >= pass) continue;
        if (static_cast<int64_t>(t->getPixelsWide()) * t->getPixelsHigh() < minPixels) continue;
        t->setBackend(nullptr, t->getPixelsWide(), t->getPixelsHigh(), nullptr);
        ++dropped;
    }
    return dropped;
}

// Now means the pixels are there, Later that the key waits for decodeWanted(), and No that nothing
// was done, which includes a texture that already has its pixels.
TextureCache::Realized TextureCache::realize(Texture* t, Renderer* r) {
    if (!t || !r || r != renderer_ || t->handle() || t->path().empty()) return Realized::No;
    auto it = entries_.find(t->path());
    // The path alone does not prove the match: the entry may have been removed and added again
    // with another Texture while t was still held outside.
    if (it == entries_.end() || it->second.texture.get() != t || it->second.failed)
        return Realized::No;
    if (decodeLater_) {
        // Each key is noted once, because a second mention of a whole picture would find its image
        // already moved away in decodeWanted().
        if (std::find(wanted_.begin(), wanted_.end(), it->first) == wanted_.end())
            wanted_.push_back(it->first);
        return Realized::Later;
    }
    if (upload(it->second)) return Realized::Now;
    it->second.failed = true;  // logged once, not again on every frame
    return Realized::No;
}

namespace {

// The order and the result for one file. The drawing thread fills in path, whole and parts; the
// decoder writes the rest, which is read only after the decoder has finished.
struct Decode {
    std::string path;
    bool whole = false;            // the whole picture is wanted (into `image`)
    std::vector<PixelRect> parts;  // else only these (into `images`), never the whole at once
    Image image;
    std::vector<Image> images;
    bool ok = false;
    std::string why;  // logged by the drawing thread: the log is not for decoder threads
};

// Has the signature SDL asks of a thread function. The outcome travels in ok and why, not in the
// return value.
int decodeOne(void* job) {
    auto* d = static_cast<Decode*>(job);
    d->ok = d->whole ? loadImage(d->path, d->image, &d->why)
                     : loadImageParts(d->path, d->parts, d->images, &d->why);
    return 0;
}

}  // namespace

// Fills the textures noted by realize() and returns how many got pixels. It blocks until every
// decode is done.
int TextureCache::decodeWanted() {
    std::vector<std::string> keys;
    // Takes the whole list, so keys noted from now on wait for the next call. Without a renderer
    // the list is simply dropped.
    keys.swap(wanted_);
    if (!renderer_ || keys.empty()) return 0;
    // One decode per file, however many of its regions this frame wants; a region of a
    // picture also wanted whole is cut from the whole.
    std::vector<Decode> jobs;
    std::vector<std::vector<std::string>> users;
    for (const std::string& k : keys) {
        // The entry may have been removed or have got its pixels since the key was noted.
        auto it = entries_.find(k);
        if (it == entries_.end() || it->second.texture->handle() || it->second.path.empty())
            continue;
        const Entry& e = it->second;
        auto job = std::find_if(jobs.begin(), jobs.end(),
                                [&](const Decode& d) { return d.path == e.path; });
        if (job == jobs.end()) {
            jobs.push_back({e.path, false, {}, {}, {}, false, {}});
            users.emplace_back();
            job = jobs.end() - 1;
        }
        // users runs parallel to jobs, and region keys are added in the same order as parts. The
        // hand-out at the end pairs them by that order.
        users[static_cast<size_t>(job - jobs.begin())].push_back(k);
        if (e.region)
            job->parts.push_back(*e.region);
        else
            job->whole = true;
    }
    // Decoding is most of a new scene's first frame: one thread per picture (SDL threads, so
    // SDL frees what it keeps per thread), this one taking the first.
    std::vector<SDL_Thread*> threads(jobs.size(), nullptr);
    // jobs must not grow from here on, since each thread holds a pointer into it.
    for (size_t i = 1; i < jobs.size(); ++i)
        threads[i] = SDL_CreateThread(decodeOne, "decode", &jobs[i]);
    // Every started thread is waited for before any result is read. A job whose thread could not
    // be created is decoded here instead.
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (i == 0 || !threads[i])
            decodeOne(&jobs[i]);
        else
            SDL_WaitThread(threads[i], nullptr);
    }
    int made = 0;
    for (size_t j = 0; j < jobs.size(); ++j) {
        Decode& d = jobs[j];
        if (!d.ok) log("%s", d.why.c_str());
        std::vector<Image> cut;
        if (d.ok && d.whole && !d.parts.empty()) {
            // Cut from the decoded whole before it is handed to its texture.
            cut.reserve(d.parts.size());
            for (const PixelRect& p : d.parts) {
                Image part;
                part.width = p.w;
                part.height = p.h;
                part.rgba.resize(static_cast<size_t>(p.w) * p.h * 4);
                // Copies row by row, as the rows of a part are not adjacent in the whole. For a
                // part at 10,5 in a picture 100 wide, row 0 starts at byte (5 * 100 + 10) * 4 =
                // 2040.
                for (int y = 0; y < p.h; ++y)
                    std::memcpy(part.rgba.data() + static_cast<size_t>(y) * p.w * 4,
                                d.image.rgba.data() +
                                    ((static_cast<size_t>(p.y) + y) * d.image.width + p.x) * 4,
                                static_cast<size_t>(p.w) * 4);
                cut.push_back(std::move(part));
            }
        } else if (d.ok) {
            cut = std::move(d.images);
        }
        size_t next = 0;  // parts come in the order their keys were noted
        for (const std::string& k : users[j]) {
            Entry& e = entries_.at(k);
            RefPtr<Texture> t;
            if (d.ok) {
                // The image can be moved out, as only one key per file stands for the whole and
                // the parts were copied from it above.
                if (!e.region)
                    t = renderer_->createTexture(std::move(d.image));
                else if (next < cut.size())
                    t = renderer_->createTexture(std::move(cut[next++]));
            }
            if (!t) {
                // Keeps realize() from asking for it again on every frame; setRenderer() clears
                // the mark.
                e.failed = true;
                continue;
            }
            e.texture->takeBackendFrom(*t);
            ++made;
        }
    }
    return made;
}

}  // namespace engine
