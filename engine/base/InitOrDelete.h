#pragma once

#include <utility>

namespace engine {

// The tail of every `create`: run the init step on a fresh object, then hand it to the pool, or delete it and
// return null when the init fails.
template <typename T, typename Init> T* initOrDelete(T* object, Init&& init) {
    if (!std::forward<Init>(init)(object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
