#pragma once

#include "engine/base/Vec2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Display;
class GLView;
} // namespace engine

// Drives a run the way a person would, one step a line: touches, keys, typing, waits, screenshots and the simulated
// robots. Coordinates are design units (origin bottom-left, y up); times are engine seconds, so a headless run,
// which steps the clock exactly, repeats itself frame for frame.
//
//   tap X Y                       hold X Y SECONDS              drag X1 Y1 X2 Y2 SECONDS [HOLD_SECONDS]
//   pinch X Y FROM TO SECONDS     (two fingers about X Y, from one distance apart to another)
//   down X Y [FINGER]             move X Y [FINGER]             up X Y [FINGER]
//   key back|menu                 text "..."                    wait SECONDS
//   screenshot FILE               robot-log FILE                robot-report ROBOT KIND VALUE
//   robot-act ROBOT clap|gesture|position|weight VALUE          robot-permission granted|denied
//
// A drag with HOLD_SECONDS keeps the finger still at X1 Y1 that long before it moves (a long press, then the drag).
// down, move and up act at once on one finger (0 to 9, 0 when left out) that stays down across the steps between,
// so a script can press keys, wait or take screenshots while it carries something; two fingers down make a real
// two-finger touch. ROBOT is a robot's name ("Tobo 1") or identifier; a robot-report that names no robot (a
// scan-result) gives "". Blank lines are skipped, and a '#' that starts a word begins a comment up to the line's end.
class ScriptRunner {
public:
    // Reads and checks the whole script before anything runs; null (after saying which line and why) when it
    // cannot be read or a line is not a step.
    static std::unique_ptr<ScriptRunner> createFromFile(const std::string& path);
    static std::unique_ptr<ScriptRunner> createFromText(const std::string& text, const std::string& name);

    // Once the simulated robots exist: turns robot names into identifiers and checks report kinds and values, so a
    // script naming a robot or a report that is not there is refused before it runs. False after saying which line
    // and why.
    bool checkAgainstRobots();

    // Before a frame: performs the steps that are due at engine time `now`, up to one that waits for later frames.
    void beforeFrame(engine::GLView& view, double now);
    // After the frame is drawn: takes the screenshot a step asked for.
    void afterFrame(engine::Display& display);

    bool isFinished() const { return _failed || (_next >= _steps.size() && _pendingScreenshot.empty()); }
    // A step that could not be carried out (a file not written, a report the helper refused); the run stops there.
    bool hasFailed() const { return _failed; }
    // The run ended (the app quit, the window closed, the frame count ran out) before the script did: says which
    // step was left and counts as a failure.
    void failUnfinished();

private:
    enum class Kind {
        TAP,
        HOLD,
        DRAG,
        PINCH,
        DOWN,
        MOVE,
        UP,
        KEY,
        TEXT,
        WAIT,
        SCREENSHOT,
        ROBOT_LOG,
        ROBOT_REPORT,
        ROBOT_ACT,
        PERMISSION
    };
    struct Step {
        Kind kind;
        int line;
        std::vector<float> numbers;
        std::vector<std::string> words;
        int finger = 0; // of down, move and up
        int value = 0;  // of robot-act
        // The touch ids of the step's fingers: a held finger's own, or for a gesture the ones no held finger uses.
        std::vector<intptr_t> touches;
    };

    ScriptRunner() = default;
    static bool _isGesture(Kind kind) {
        return kind == Kind::TAP || kind == Kind::HOLD || kind == Kind::DRAG || kind == Kind::PINCH;
    }
    static bool _holdsFinger(Kind kind) { return kind == Kind::DOWN || kind == Kind::MOVE || kind == Kind::UP; }
    static bool _parseLine(const std::vector<std::string>& tokens, int number, Step& step, std::string& error);

    // True when the step is done; false when it goes on in a later frame.
    bool _perform(const Step& step, engine::GLView& view, double now);
    bool _performGesture(const Step& step, engine::GLView& view, double elapsed);
    void _touch(engine::GLView& view, int phase, const std::vector<intptr_t>& touches,
                const std::vector<engine::Vec2>& points);
    void _fail(const Step& step, const std::string& why);

    std::string _name;
    std::vector<Step> _steps;
    std::size_t _next = 0;
    bool _stepStarted = false;
    double _stepStart = 0;
    std::string _pendingScreenshot;
    const Step* _pendingStep = nullptr;
    bool _failed = false;
};
