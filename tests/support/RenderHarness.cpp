/*
 * Gives each drawing test a running scene and drops the textures it loaded, so a picture rewritten
 * under the same name is read afresh.
 */
#include "tests/support/RenderHarness.h"

#include "engine/services/FileUtils.h"
#include "engine/services/TextureCache.h"

using namespace engine;

void RenderHarness::SetUp() {
    EngineHarness::SetUp();
    scene = runScene();
}

void RenderHarness::TearDown() {
    TextureCache::getInstance()->removeAllTextures();
    EngineHarness::TearDown();
}

std::string RenderHarness::writePicture(const std::string& name, const Image& picture) {
    std::string path = FileUtils::getInstance()->getWritablePath() + name;
    // A failed save marks the test as failed but still returns the path, so the caller runs on.
    EXPECT_TRUE(picture.savePng(path)) << path;
    return path;
}
