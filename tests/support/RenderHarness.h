#pragma once

#include "engine/backend/Image.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/HeadlessRenderer.h"

#include <string>

namespace engine {
class Scene;
} // namespace engine

// Fixture for drawing tests: a running scene to add nodes to, an offscreen target to render it into, and pictures
// written at run time (no binary fixtures in the tree). The texture cache is emptied after each test.
class RenderHarness : public EngineHarness {
protected:
    engine::Size getFramePreset() const override { return engine::Size(200.f, 200.f); }
    float getDesignWidth() const override { return 200.f; }
    void SetUp() override;
    void TearDown() override;

    // Saves the picture as a PNG in the test's writable folder and returns its absolute path.
    std::string writePicture(const std::string& name, const engine::Image& picture);

    engine::Scene* scene = nullptr;
    HeadlessRenderer target;
};
