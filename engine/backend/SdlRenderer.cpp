/*
 * Queues triangles in shared buffers and hands them to SDL when something the batch depends on is
 * about to change. Since _flush draws with the current SDL texture and clip, each switch of either
 * flushes first, which also keeps the painting order. Positions become pixels as they are queued,
 * so beginFrame must set the map before drawing or clipping starts. Uploaded textures outlive the
 * frame and are found again by texture id.
 */
#include "engine/backend/SdlRenderer.h"

#include "engine/backend/Texture2D.h"
#include "engine/base/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
    // Room for 1024 quads of 4 vertices and 6 indices before the buffers have to grow.
    _vertices.reserve(4096);
    _indices.reserve(6144);
    _clips.reserve(16);
}

SdlRenderer::~SdlRenderer() {
    dropUploads();
}

void SdlRenderer::dropUploads() {
    // Queued triangles may use a texture destroyed below, so they are drawn first.
    _flush();
    // With the batch's texture forgotten, the next textured draw goes through _textureFor and
    // uploads again instead of reusing a destroyed pointer.
    _batchTextureId = 0;
    _batchSdlTexture = nullptr;
    for (auto& [id, uploaded] : _uploads)
        SDL_DestroyTexture(uploaded);
    _uploads.clear();
}

void SdlRenderer::beginFrame(const AffineTransform& designToPixels, const Color4B& clear) {
    _designToPixels = designToPixels;
    // Triangles still queued from an unfinished frame are discarded, not drawn.
    _vertices.clear();
    _indices.clear();
    _batchTextureId = 0;
    _batchSdlTexture = nullptr;
    _clips.clear();
    _batchCount = 0;
    _triangleCount = 0;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
}

void SdlRenderer::endFrame() {
    _flush();
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    // SDL queues commands of its own; this pushes them to the target. Nothing is presented here.
    SDL_RenderFlush(_renderer);
}

void SdlRenderer::drawTriangles(const Texture2D* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                                int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0 || !vertices || !indices) return;
    // An empty clip hides everything, so nothing is queued or uploaded. A clip of 120..200 inside
    // one of 0..100 becomes x0 = 120, x1 = 100 and ends here.
    if (!_clips.empty() && (_clips.back().x1 <= _clips.back().x0 || _clips.back().y1 <= _clips.back().y0)) return;
    if (!texture && _fillOpaqueRect(vertices, vertexCount, indices, indexCount)) return;
    uint64_t textureId = texture ? texture->getId() : 0;
    if (textureId != _batchTextureId) {
        // Must come before _batchSdlTexture changes, because _flush draws the old triangles with
        // it.
        _flush();
        // Uploading now (not at the flush) ties the texture to this renderer, so if it dies before the flush it
        // flushes the batch first.
        _batchSdlTexture = texture ? _textureFor(texture) : nullptr;
        _batchTextureId = textureId;
        // A failed upload skips this draw. Going back to id 0 matches the null SDL texture and
        // lets the next draw of the same texture try again.
        if (texture && !_batchSdlTexture) {
            _batchTextureId = 0;
            return;
        }
    }
    // The caller's indices count from its own first vertex; with 8 vertices already queued, its
    // index 2 becomes 10.
    int base = static_cast<int>(_vertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex2D& v = vertices[i];
        SDL_Vertex out;
        const Vec2 pixel = _toPixel(v.position);
        out.position.x = pixel.x;
        out.position.y = pixel.y;
        out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord.x = v.texCoord.x;
        out.tex_coord.y = v.texCoord.y;
        _vertices.push_back(out);
    }
    for (int i = 0; i < indexCount; ++i) {
        int index = indices[i];
        // An index outside the caller's array falls back to its first vertex, so SDL is never
        // pointed at a vertex that was not given.
        if (index < 0 || index >= vertexCount) index = 0;
        _indices.push_back(base + index);
    }
    _triangleCount += indexCount / 3;
}

// Whole pixels: the software rasteriser fills an axis-aligned quad as a rectangle rounded on its own, so neighbouring
// quads at fractional edges (a nine-slice's pieces) would leave a one-pixel seam between them.
Vec2 SdlRenderer::_toPixel(const Vec2& design) const {
    // Two quads sharing an edge at 10.4 both put it at 10, so they meet exactly.
    const AffineTransform& m = _designToPixels;
    return Vec2(std::round(m.a * design.x + m.c * design.y + m.tx), std::round(m.b * design.x + m.d * design.y + m.ty));
}

// A plain opaque rectangle on whole pixels (a colour layer, a bar, a row's background) covers the same pixels with
// the same colour however it is drawn, and SDL fills a rectangle many times faster than it rasterises triangles.
bool SdlRenderer::_fillOpaqueRect(const Vertex2D* vertices, int vertexCount, const int* indices, int indexCount) {
    if (vertexCount != 4 || indexCount != 6) return false;
    const Color4B color = vertices[0].color;
    // Only at full opacity does overwriting give the same result as blending.
    if (color.a != 255) return false;
    float xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
        if (vertices[i].color != color) return false;
        const Vec2 pixel = _toPixel(vertices[i].position);
        xs[i] = pixel.x;
        ys[i] = pixel.y;
    }
    const float x0 = *std::min_element(xs, xs + 4), x1 = *std::max_element(xs, xs + 4);
    const float y0 = *std::min_element(ys, ys + 4), y1 = *std::max_element(ys, ys + 4);
    // Every vertex on a corner, each corner once.
    int corners = 0;
    for (int i = 0; i < 4; ++i) {
        // Exact comparison works because the bounds are copies of these same values; a rotated
        // quad normally fails here.
        if ((xs[i] != x0 && xs[i] != x1) || (ys[i] != y0 && ys[i] != y1)) return false;
        // Each corner sets one bit: 1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right. All
        // four make 0xF, while a corner used twice leaves another bit unset.
        corners |= 1 << ((xs[i] == x1 ? 1 : 0) + (ys[i] == y1 ? 2 : 0));
    }
    if (corners != 0xF || x1 <= x0 || y1 <= y0) return false;
    // Two triangles that split the rectangle along a diagonal.
    auto sharesDiagonal = [&](const int* a, const int* b) {
        // The two shared vertices must differ in both x and y. Triangles sharing a side instead of
        // a diagonal would overlap and leave part of the rectangle bare.
        int shared[3], count = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (a[i] == b[j] && count < 3) shared[count++] = a[i];
        return count == 2 && xs[shared[0]] != xs[shared[1]] && ys[shared[0]] != ys[shared[1]];
    };
    // Has to precede sharesDiagonal, which reads xs and ys through these indices.
    for (int i = 0; i < 6; ++i)
        if (indices[i] < 0 || indices[i] > 3) return false;
    for (const int* t : {indices, indices + 3})
        if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) return false;
    if (!sharesDiagonal(indices, indices + 3)) return false;

    // Everything queued so far lies beneath this rectangle and must reach SDL before it.
    _flush();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    const SDL_Rect rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                        static_cast<int>(y1 - y0)};
    SDL_RenderFillRect(_renderer, &rect);
    ++_batchCount;
    _triangleCount += 2;
    return true;
}

void SdlRenderer::pushClip(const Rect& worldRect) {
    Rect pixels = _designToPixels.apply(worldRect);
    // Halves round away from zero, as in _toPixel, so clip edges and quad edges follow the same
    // rule.
    PixelClip clip{static_cast<int>(std::lround(pixels.getMinX())), static_cast<int>(std::lround(pixels.getMinY())),
                   static_cast<int>(std::lround(pixels.getMaxX())), static_cast<int>(std::lround(pixels.getMaxY()))};
    if (!_clips.empty()) {
        const PixelClip& outer = _clips.back();
        clip = PixelClip{std::max(clip.x0, outer.x0), std::max(clip.y0, outer.y0), std::min(clip.x1, outer.x1),
                         std::min(clip.y1, outer.y1)};
    }
    // The queued triangles belong to the outer clip, so they go out before SDL gets the new one.
    _flush();
    _clips.push_back(clip);
    _applyClip();
}

void SdlRenderer::popClip() {
    // A pop without a matching push is ignored.
    if (_clips.empty()) return;
    _flush();
    _clips.pop_back();
    _applyClip();
}

void SdlRenderer::onTextureReleased(uint64_t textureId) {
    // The waiting batch still needs the SDL texture, so it is drawn before the texture is
    // destroyed.
    if (_batchTextureId == textureId) {
        _flush();
        _batchTextureId = 0;
        _batchSdlTexture = nullptr;
    }
    auto found = _uploads.find(textureId);
    if (found == _uploads.end()) return;
    SDL_DestroyTexture(found->second);
    _uploads.erase(found);
}

SDL_Texture* SdlRenderer::_textureFor(const Texture2D* texture) {
    auto found = _uploads.find(texture->getId());
    if (found != _uploads.end()) return found->second;
    const Image& image = texture->getImage();
    SDL_Texture* uploaded = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              image.getWidth(), image.getHeight());
    if (!uploaded) {
        Log::printf(LogPriority::Warn, "Renderer", "cannot upload a %d x %d texture: %s", image.getWidth(),
                    image.getHeight(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(uploaded, nullptr, image.getData(), static_cast<int>(image.getPitch()));
    // SDL_RenderGeometry blends textured triangles by the texture's own mode; the mode set in
    // _flush serves the untextured ones.
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
    _uploads.emplace(texture->getId(), uploaded);
    return uploaded;
}

void SdlRenderer::_flush() {
    if (_indices.empty()) {
        _vertices.clear();
        return;
    }
    // beginFrame and _fillOpaqueRect leave blending off, so it is set again for each batch.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, _batchSdlTexture, _vertices.data(), static_cast<int>(_vertices.size()),
                       _indices.data(), static_cast<int>(_indices.size()));
    ++_batchCount;
    _vertices.clear();
    _indices.clear();
}

void SdlRenderer::_applyClip() {
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const PixelClip& clip = _clips.back();
    // Bounds that crossed in pushClip give a size of zero, never a negative one.
    SDL_Rect rect{clip.x0, clip.y0, std::max(0, clip.x1 - clip.x0), std::max(0, clip.y1 - clip.y0)};
    SDL_RenderSetClipRect(_renderer, &rect);
}

} // namespace engine
