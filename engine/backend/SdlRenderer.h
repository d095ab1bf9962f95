#pragma once

#include "engine/backend/Renderer.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// Draws the scene's triangles through an SDL renderer (a window's or a software one on a surface). Consecutive
// triangles with the same texture and clip go to SDL as one batch; the buffers are kept between frames, so a
// steady scene draws without allocating.
class SdlRenderer : public Renderer {
public:
    // `renderer` is not owned and must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    // Destroys every texture uploaded through it.
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(const AffineTransform& designToPixels, const Color4B& clear) override;
    void endFrame() override;
    void drawTriangles(const Texture2D* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    // The driver lost what was uploaded (a device reset, or a targets reset): every texture is let go, to be made
    // again on its next draw.
    void dropUploads();

    Stats getStats() const override { return {_batchCount, _triangleCount, static_cast<int>(_uploads.size())}; }

protected:
    void onTextureReleased(uint64_t textureId) override;

private:
    struct PixelClip {
        int x0, y0, x1, y1;
    };

    SDL_Texture* _textureFor(const Texture2D* texture);
    Vec2 _toPixel(const Vec2& design) const;
    // Draws the triangles at once as a filled rectangle when they are one; false when they are not.
    bool _fillOpaqueRect(const Vertex2D* vertices, int vertexCount, const int* indices, int indexCount);
    void _flush();
    void _applyClip();

    SDL_Renderer* _renderer; // not owned
    AffineTransform _designToPixels;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    uint64_t _batchTextureId = 0; // 0: plain colour
    SDL_Texture* _batchSdlTexture = nullptr;
    std::vector<PixelClip> _clips;
    std::unordered_map<uint64_t, SDL_Texture*> _uploads; // by texture id, owned
    int _batchCount = 0;
    int _triangleCount = 0;
};

} // namespace engine
