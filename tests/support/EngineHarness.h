#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/events/EventKeyboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
class Director;
class GLView;
class Scene;
} // namespace engine

// Base fixture for engine-level tests: a reset director with a view of a preset frame, a scene to run, manual
// frames, and input given in design points (turned into frame pixels the way a backend would hand them over).
class EngineHarness : public ::testing::Test {
protected:
    static constexpr float kFrameSeconds = 1.f / 60.f;

    void SetUp() override;
    void TearDown() override;

    // The frame and design size used by SetUp; override to test another device shape.
    virtual engine::Size getFramePreset() const { return engine::Size(768.f, 1024.f); }
    virtual float getDesignWidth() const { return 768.f; }
    // Replaces the view with a new frame size (same design width).
    void setFrameSize(const engine::Size& framePixels);

    engine::Director* director() const;
    engine::GLView* view() const;
    // Runs `scene` (a new empty one when null) as the first scene and returns it.
    engine::Scene* runScene(engine::Scene* scene = nullptr);
    engine::Scene* runningScene() const;

    void step(float dt = kFrameSeconds);
    // Runs at the start of every step, before the director's frame (the host pumps the robot helper there).
    virtual void onFrameStart() {}
    // Steps whole frames of 1/fps for `seconds` (a last, shorter frame takes any remainder).
    void advance(float seconds, float fps = 60.f);

    // Single finger (id 1 unless given).
    void touchDown(const engine::Vec2& designPoint, intptr_t id = 1);
    void touchMove(const engine::Vec2& designPoint, intptr_t id = 1);
    void touchUp(const engine::Vec2& designPoint, intptr_t id = 1);
    void touchCancel(const engine::Vec2& designPoint, intptr_t id = 1);
    void tap(const engine::Vec2& designPoint, intptr_t id = 1);
    // Down at `from`, `moves` evenly spaced moves ending at `to`, up at `to`; no frame steps in between.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int moves = 4, intptr_t id = 1);
    // Several fingers in one platform event.
    void touchesDown(const std::vector<intptr_t>& ids, const std::vector<engine::Vec2>& designPoints);
    void touchesMove(const std::vector<intptr_t>& ids, const std::vector<engine::Vec2>& designPoints);
    void touchesUp(const std::vector<intptr_t>& ids, const std::vector<engine::Vec2>& designPoints);

    void pressKey(engine::EventKeyboard::KeyCode key);
    void pressBack() { pressKey(engine::EventKeyboard::KeyCode::KEY_BACK); }
    void pressMenu() { pressKey(engine::EventKeyboard::KeyCode::KEY_MENU); }
    void scrollWheel(const engine::Vec2& designPoint, float scrollX, float scrollY, bool ctrl = false);

private:
    enum class Phase { BEGIN, MOVE, END, CANCEL };
    void _send(Phase phase, const std::vector<intptr_t>& ids, const std::vector<engine::Vec2>& designPoints);
};
