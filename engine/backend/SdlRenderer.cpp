#include "engine/backend/SdlRenderer.h"

#include "engine/backend/Texture2D.h"
#include "engine/base/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
    _vertices.reserve(4096);
    _indices.reserve(6144);
    _clips.reserve(16);
}

SdlRenderer::~SdlRenderer() {
    dropUploads();
}

void SdlRenderer::dropUploads() {
    _flush();
    _batchTextureId = 0;
    _batchSdlTexture = nullptr;
    for (auto& [id, uploaded] : _uploads)
        SDL_DestroyTexture(uploaded);
    _uploads.clear();
}

void SdlRenderer::beginFrame(const AffineTransform& designToPixels, const Color4B& clear) {
    _designToPixels = designToPixels;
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
    SDL_RenderFlush(_renderer);
}

void SdlRenderer::drawTriangles(const Texture2D* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                                int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0 || !vertices || !indices) return;
    if (!_clips.empty() && (_clips.back().x1 <= _clips.back().x0 || _clips.back().y1 <= _clips.back().y0)) return;
    uint64_t textureId = texture ? texture->getId() : 0;
    if (textureId != _batchTextureId) {
        _flush();
        // Uploading now (not at the flush) ties the texture to this renderer, so if it dies before the flush it
        // flushes the batch first.
        _batchSdlTexture = texture ? _textureFor(texture) : nullptr;
        _batchTextureId = textureId;
        if (texture && !_batchSdlTexture) {
            _batchTextureId = 0;
            return;
        }
    }
    int base = static_cast<int>(_vertices.size());
    const AffineTransform& m = _designToPixels;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex2D& v = vertices[i];
        SDL_Vertex out;
        // Whole pixels: the software rasteriser fills an axis-aligned quad as a rectangle rounded on its own, so
        // neighbouring quads at fractional edges (a nine-slice's pieces) would leave a one-pixel seam between them.
        out.position.x = std::round(m.a * v.position.x + m.c * v.position.y + m.tx);
        out.position.y = std::round(m.b * v.position.x + m.d * v.position.y + m.ty);
        out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord.x = v.texCoord.x;
        out.tex_coord.y = v.texCoord.y;
        _vertices.push_back(out);
    }
    for (int i = 0; i < indexCount; ++i) {
        int index = indices[i];
        if (index < 0 || index >= vertexCount) index = 0;
        _indices.push_back(base + index);
    }
    _triangleCount += indexCount / 3;
}

void SdlRenderer::pushClip(const Rect& worldRect) {
    Rect pixels = _designToPixels.apply(worldRect);
    PixelClip clip{static_cast<int>(std::lround(pixels.getMinX())), static_cast<int>(std::lround(pixels.getMinY())),
                   static_cast<int>(std::lround(pixels.getMaxX())), static_cast<int>(std::lround(pixels.getMaxY()))};
    if (!_clips.empty()) {
        const PixelClip& outer = _clips.back();
        clip = PixelClip{std::max(clip.x0, outer.x0), std::max(clip.y0, outer.y0), std::min(clip.x1, outer.x1),
                         std::min(clip.y1, outer.y1)};
    }
    _flush();
    _clips.push_back(clip);
    _applyClip();
}

void SdlRenderer::popClip() {
    if (_clips.empty()) return;
    _flush();
    _clips.pop_back();
    _applyClip();
}

void SdlRenderer::onTextureReleased(uint64_t textureId) {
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
    SDL_Rect rect{clip.x0, clip.y0, std::max(0, clip.x1 - clip.x0), std::max(0, clip.y1 - clip.y0)};
    SDL_RenderSetClipRect(_renderer, &rect);
}

} // namespace engine
