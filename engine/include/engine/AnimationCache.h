// Animations registered by name, so content can play them by name.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/Animation.h"
#include "engine/Ref.h"

namespace engine {

class AnimationCache {
  public:
    /// The process-wide cache.
    static AnimationCache* getInstance();
    /// Registers `animation` under `name` (replacing what the name held).
    void addAnimation(Animation* animation, const std::string& name);
    /// The animation called `name`; null (logged) when there is none.
    Animation* animationByName(const std::string& name) const;
    Animation* getAnimation(const std::string& name) const { return animationByName(name); }
    void removeAnimationByName(const std::string& name) { animations_.erase(name); }
    void removeAllAnimations() { animations_.clear(); }

  private:
    std::unordered_map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
