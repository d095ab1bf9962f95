/*
 * Starts the popup harness with English texts and gives tests helpers for world points, timed
 * presses and the effects the audio engine recorded.
 */
#include "tests/editor/EditorHarness.h"

#include "engine/scene/Node.h"
#include "engine/services/AudioEngine.h"
#include "ui/LocalizedString.h"

using namespace engine;

void EditorHarness::SetUp() {
    PopupHarness::SetUp();
    LocalizedString::loadLocalizedContent(kLanguageEnglish);
}

std::vector<std::string> EditorHarness::playedSounds() {
    std::vector<std::string> paths;
    for (const AudioEngine::PlayedEffect& effect : AudioEngine::getInstance()->getPlayedEffects())
        paths.push_back(effect.path);
    return paths;
}

void EditorHarness::clearSounds() {
    AudioEngine::getInstance()->clearRecord();
}

Vec2 EditorHarness::worldPoint(const Node* node, const Vec2& nodePoint) {
    return node->convertToWorldSpace(nodePoint);
}

void EditorHarness::press(const Vec2& point, float seconds) {
    touchDown(point);
    // The finger stays down at one point for this long, so the duration alone separates a tap from
    // a long press.
    advance(seconds);
    touchUp(point);
}
