/*
 * Fills the engine's shared frame and animation caches under names the caller chooses.
 * addAnimation finds its frames in the same cache that addLooseFrame fills, so frames must be
 * registered before an animation that uses them.
 */
#include "battle/SceneArt.h"

#include <cstdio>
#include <vector>

#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace SceneArt {

void addLooseFrame(const std::string& file, float w, float h) {
    if (SpriteFrameCache::getInstance()->hasSpriteFrame(file)) return;
    if (Texture* tex = TextureCache::getInstance()->addImage(file))
        SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(tex, Rect(0, 0, w, h)),
                                                        file);
}

void addAnimation(const char* name, const char* pattern, int first, int last) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    std::vector<SpriteFrame*> list;
    // Both ends count: 1 to 4 asks for four frames.
    for (int i = first; i <= last; ++i) {
        // Room for 39 characters and the terminator; snprintf cuts a longer name, which is then
        // looked up in its cut form.
        char frame[40];
        std::snprintf(frame, sizeof frame, pattern, i);
        if (SpriteFrame* f = frames->getSpriteFrameByName(frame)) list.push_back(f);
    }
    if (list.empty()) return;
    AnimationCache::getInstance()->addAnimation(Animation::createWithSpriteFrames(list, 0.05f),
                                                name);
}

}  // namespace SceneArt
