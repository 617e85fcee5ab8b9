// Shows the game's CPU-drawn frame on the Java side's GL surface: one texture, updated each
// frame, drawn over the whole surface (the frame has the surface's size, so nothing stretches).
#pragma once

#include <cstdint>

#include "engine/Renderer.h"

namespace zorb_jni {

class SurfaceBlit {
  public:
    /// Makes the GL objects in the current context; false when the shaders do not build.
    bool create(int surfaceW, int surfaceH);
    /// Forgets the GL objects without deleting them (the context that held them is gone).
    void abandon();
    /// Uploads `frame` and draws it over the surface.
    void show(const engine::Image& frame);

  private:
    unsigned program_ = 0;
    unsigned texture_ = 0;
    int texW_ = 0, texH_ = 0;
    int surfaceW_ = 0, surfaceH_ = 0;
    int posAttr_ = -1, uvAttr_ = -1;
};

}  // namespace zorb_jni
