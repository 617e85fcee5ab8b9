/*
 * Keeps animations under names for the whole process. Null is refused on entry, so a null result
 * from a lookup means that the name is unknown.
 */
#include "engine/AnimationCache.h"

#include "engine/Log.h"

namespace engine {

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache* cache = new AnimationCache();  // outlives every scene
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) {
        log("AnimationCache: no animation to register as %s", name.c_str());
        return;
    }
    // Registering a name again replaces the animation held under it.
    animations_[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = animations_.find(name);
    if (it == animations_.end()) {
        log("AnimationCache: no animation named %s", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

}  // namespace engine
