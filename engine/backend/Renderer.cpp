/*
 * Keeps live renderers in a doubly linked list, so that a released texture's id can be announced
 * to each of them.
 */
#include "engine/backend/Renderer.h"

namespace engine {

namespace {
Renderer* firstLive = nullptr;
} // namespace

Renderer::Renderer() : _nextLive(firstLive) {
    if (firstLive) firstLive->_previousLive = this;
    firstLive = this;
}

// A copy links itself in as a new entry; copied links would corrupt the list.
Renderer::Renderer(const Renderer&) : Renderer() {}

Renderer::~Renderer() {
    if (_previousLive) {
        _previousLive->_nextLive = _nextLive;
    } else {
        firstLive = _nextLive;
    }
    if (_nextLive) _nextLive->_previousLive = _previousLive;
}

void Renderer::releaseTexture(uint64_t textureId) {
    for (Renderer* renderer = firstLive; renderer; renderer = renderer->_nextLive)
        renderer->onTextureReleased(textureId);
}

} // namespace engine
