#include "engine/Ref.h"

#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::release() {
    assert(refCount_ > 0 && "released more often than retained");
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::instance().add(this);
    return this;
}

ReleasePool& ReleasePool::instance() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::drain() {
    // Releasing may destroy objects whose destructors pool more objects: take the list first.
    std::vector<Ref*> now;
    now.swap(objects_);
    for (Ref* r : now) r->release();
}

}  // namespace engine
