/*
 * Turns a text script into a list of steps and plays them against the view, the text input and the
 * simulated robots. createFromText checks each line and gives touch steps their fingers;
 * checkAgainstRobots then settles robot names, which needs the robots to be known. While running,
 * beforeFrame performs steps until one has to wait, and afterFrame saves a requested screenshot
 * once the frame is drawn. The steps and the _next index carry the progress, and _fail marks the
 * run as failed, which stops further steps.
 */
#include "host/ScriptRunner.h"

#include "engine/backend/Display.h"
#include "engine/backend/Image.h"
#include "engine/backend/TextInput.h"
#include "engine/base/Log.h"
#include "engine/events/EventKeyboard.h"
#include "engine/services/FileUtils.h"
#include "engine/services/GLView.h"
#include "robot/SimulatedRobotHelper.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

using namespace engine;

namespace {

constexpr const char* kLogTag = "script";
// Engine times are sums of frame intervals; a wait that is due within this margin counts as due.
constexpr double kTimeEpsilon = 1e-6;

enum Phase { kBegin, kMove, kEnd };

// The shape of one kind of step. The word count is exact and just the number count may vary, which
// is how _parseLine can tell where the numbers end.
struct Syntax {
    const char* word;
    // Numbers first, then words; a step may leave its last numbers out.
    int minNumbers;
    int maxNumbers;
    int words;
    const char* usage;
};

// Splits a line into words; a double-quoted word may hold blanks, \" and \\, and a '#' that starts a word ends
// the line.
bool tokenize(const std::string& line, std::vector<std::string>& tokens, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // Reached at the start of a word, so a '#' inside a word, as in shot#1.png, is kept.
        if (line[i] == '#') break;
        std::string token;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // The closing quote is tested before this, so a quote fetched here after a
                // backslash joins the text instead of ending it. Any escaped character stands for
                // itself, and a backslash at the very end of the line is kept and then leaves the
                // text unclosed.
                if (c == '\\' && i < line.size()) c = line[i++];
                token += c;
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                token += line[i++];
        }
        // A quoted "" is pushed as an empty word, so it still counts as an argument; robot-report
        // uses this for a report that names no robot.
        tokens.push_back(token);
    }
    return true;
}

bool parseNumber(const std::string& text, float& value) {
    std::istringstream stream(text);
    // The classic locale keeps the point as decimal sign whatever the system's language.
    stream.imbue(std::locale::classic());
    stream >> value;
    // Reading must have used up the text: "12px" stops at the p before the end and is refused, and
    // so is an empty word.
    return stream && stream.eof() && std::isfinite(value);
}

Vec2 lerp(const Vec2& from, const Vec2& to, float t) {
    return from + (to - from) * t;
}

intptr_t touchOfFinger(int finger) {
    // Finger 0 becomes touch 1, so no finger has the identifier 0.
    return static_cast<intptr_t>(finger + 1);
}

} // namespace

std::unique_ptr<ScriptRunner> ScriptRunner::createFromFile(const std::string& path) {
    if (!FileUtils::getInstance()->isFileExist(path)) {
        Log::write(LogPriority::Error, kLogTag, "cannot read the script " + path);
        return nullptr;
    }
    return createFromText(FileUtils::getInstance()->getStringFromFile(path), path);
}

// Parses the script as a whole before anything runs. The first bad line is logged with its number
// and makes the result null, so a runner that is returned holds well-formed steps.
std::unique_ptr<ScriptRunner> ScriptRunner::createFromText(const std::string& text, const std::string& name) {
    std::unique_ptr<ScriptRunner> runner(new ScriptRunner());
    runner->_name = name;
    // Which fingers are down before each step, so a script that lifts a finger it never put down, or puts one down
    // twice, is refused before it runs rather than half-way.
    std::array<bool, GLView::kMaxTouches> down{};
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::vector<std::string> tokens;
        std::string error;
        Step step;
        bool parsed = tokenize(line, tokens, error);
        // Blank lines and pure comment lines give no step but have been counted, so the numbers in
        // messages match the script.
        if (parsed && tokens.empty()) continue;
        parsed = parsed && _parseLine(tokens, number, step, error);
        if (parsed && _holdsFinger(step.kind)) {
            const int finger = step.finger;
            step.touches = {touchOfFinger(finger)};
            // _parseLine has already limited the finger to the array's range, and a step without a
            // finger number uses the step's default.
            if (step.kind == Kind::DOWN && down[finger]) {
                error = "finger " + std::to_string(finger) + " is already down";
                parsed = false;
            } else if (step.kind != Kind::DOWN && !down[finger]) {
                error = "finger " + std::to_string(finger) + " is not down";
                parsed = false;
            }
            down[finger] = step.kind != Kind::UP;
        } else if (parsed && _isGesture(step.kind)) {
            // A gesture takes the lowest fingers that are not held down. With finger 0 down, a
            // pinch uses fingers 1 and 2, which are touches 2 and 3. The array is left unchanged,
            // because a gesture lifts its own fingers before the next step starts.
            const std::size_t wanted = step.kind == Kind::PINCH ? 2 : 1;
            for (int finger = 0; finger < GLView::kMaxTouches && step.touches.size() < wanted; ++finger)
                if (!down[finger]) step.touches.push_back(touchOfFinger(finger));
            if (step.touches.size() < wanted) {
                error = "no finger is free for this gesture";
                parsed = false;
            }
        }
        if (!parsed) {
            Log::write(LogPriority::Error, kLogTag, name + ":" + std::to_string(number) + ": " + error);
            return nullptr;
        }
        runner->_steps.push_back(std::move(step));
    }
    return runner;
}

// Fills the step from the words of one line, or sets the error and returns false. The tokens must
// not be empty, as the first one names the step. The order of checks matters: once the counts are
// right, the later checks can index numbers and words without looking at sizes again.
bool ScriptRunner::_parseLine(const std::vector<std::string>& tokens, int number, Step& step, std::string& error) {
    static constexpr std::pair<Kind, Syntax> kSyntax[] = {
        {Kind::TAP, {"tap", 2, 2, 0, "tap X Y"}},
        {Kind::HOLD, {"hold", 3, 3, 0, "hold X Y SECONDS"}},
        {Kind::DRAG, {"drag", 5, 6, 0, "drag X1 Y1 X2 Y2 SECONDS [HOLD_SECONDS]"}},
        {Kind::PINCH, {"pinch", 5, 5, 0, "pinch X Y FROM TO SECONDS"}},
        {Kind::DOWN, {"down", 2, 3, 0, "down X Y [FINGER]"}},
        {Kind::MOVE, {"move", 2, 3, 0, "move X Y [FINGER]"}},
        {Kind::UP, {"up", 2, 3, 0, "up X Y [FINGER]"}},
        {Kind::KEY, {"key", 0, 0, 1, "key back|menu"}},
        {Kind::TEXT, {"text", 0, 0, 1, "text \"...\""}},
        {Kind::WAIT, {"wait", 1, 1, 0, "wait SECONDS"}},
        {Kind::SCREENSHOT, {"screenshot", 0, 0, 1, "screenshot FILE"}},
        {Kind::ROBOT_LOG, {"robot-log", 0, 0, 1, "robot-log FILE"}},
        {Kind::ROBOT_REPORT, {"robot-report", 0, 0, 3, "robot-report ROBOT KIND VALUE"}},
        {Kind::ROBOT_ACT, {"robot-act", 0, 0, 3, "robot-act ROBOT clap|gesture|position|weight VALUE"}},
        {Kind::PERMISSION, {"robot-permission", 0, 0, 1, "robot-permission granted|denied"}},
    };
    const auto syntax = std::find_if(std::begin(kSyntax), std::end(kSyntax),
                                     [&](const auto& entry) { return tokens[0] == entry.second.word; });
    if (syntax == std::end(kSyntax)) {
        error = "unknown step '" + tokens[0] + "'";
        return false;
    }
    const Syntax& shape = syntax->second;
    const int arguments = static_cast<int>(tokens.size()) - 1;
    // What is left after the fixed number of words must be numbers. "drag 0 0 100 0 1" has 5
    // arguments and no words, so 5 numbers and no hold; "robot-act R clap 2" has 3 arguments and 3
    // words, so the 2 stays a word and is parsed further down.
    const int numbers = arguments - shape.words;
    if (numbers < shape.minNumbers || numbers > shape.maxNumbers) {
        error = std::string("the step is ") + shape.usage;
        return false;
    }
    step.kind = syntax->first;
    step.line = number;
    for (int i = 0; i < numbers; ++i) {
        float value = 0;
        if (!parseNumber(tokens[1 + i], value)) {
            error = "'" + tokens[1 + i] + "' is not a number";
            return false;
        }
        step.numbers.push_back(value);
    }
    step.words.assign(tokens.begin() + 1 + numbers, tokens.end());
    const bool timed =
        step.kind == Kind::HOLD || step.kind == Kind::DRAG || step.kind == Kind::PINCH || step.kind == Kind::WAIT;
    if (timed && std::any_of(step.numbers.begin() + (step.kind == Kind::DRAG ? 4 : 0), step.numbers.end(),
                             [](float seconds) { return seconds < 0; })) {
        error = "a duration cannot be negative";
        return false;
    }
    // A third number is the finger. It moves into step.finger, leaving just X and Y in the
    // numbers, and a value such as 1.5 is refused instead of being rounded.
    if (_holdsFinger(step.kind) && step.numbers.size() == 3) {
        const float finger = step.numbers.back();
        if (finger != std::floor(finger) || finger < 0 || finger >= GLView::kMaxTouches) {
            error = "a finger is a whole number from 0 to " + std::to_string(GLView::kMaxTouches - 1);
            return false;
        }
        step.numbers.pop_back();
        step.finger = static_cast<int>(finger);
    }
    if (step.kind == Kind::KEY && step.words[0] != "back" && step.words[0] != "menu") {
        error = "key wants back or menu";
        return false;
    }
    if (step.kind == Kind::PERMISSION && step.words[0] != "granted" && step.words[0] != "denied") {
        error = "robot-permission wants granted or denied";
        return false;
    }
    static const char* const kActs[] = {"clap", "gesture", "position", "weight"};
    if (step.kind == Kind::ROBOT_ACT &&
        std::none_of(std::begin(kActs), std::end(kActs), [&](const char* act) { return step.words[1] == act; })) {
        error = "robot-act wants clap, gesture, position or weight";
        return false;
    }
    if (step.kind == Kind::ROBOT_ACT) {
        // Positions and gestures are the robot's 8-bit codes; claps and weights are counts.
        const std::string& act = step.words[1];
        // A clap count starts at 1, the other acts at 0. So "clap 0" and "position 256" are
        // refused, while "position 255" and "weight 0" pass.
        const long long lowest = act == "clap" ? 1 : 0;
        const long long highest = act == "clap" || act == "weight" ? std::numeric_limits<int>::max() : 255;
        const std::string& text = step.words[2];
        long long value = 0;
        const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
        // A number too long for long long still has its digits consumed, so it passes this test
        // and gets the range message below; "12x" stops early and is called not a whole number.
        if (problem == std::errc::invalid_argument || end != text.data() + text.size()) {
            error = "'" + text + "' is not a whole number";
            return false;
        }
        if (problem == std::errc::result_out_of_range || value < lowest || value > highest) {
            error = "a " + act + " is a whole number from " + std::to_string(lowest) + " to " +
                    std::to_string(highest) + ", not " + text;
            return false;
        }
        step.value = static_cast<int>(value);
    }
    return true;
}

// Checks the robot steps against the simulated robots and stops at the first failure, which also
// marks the run as failed, so beforeFrame performs nothing afterwards.
bool ScriptRunner::checkAgainstRobots() {
    for (Step& step : _steps) {
        if (step.kind != Kind::ROBOT_ACT && step.kind != Kind::ROBOT_REPORT) continue;
        std::string& robot = step.words[0];
        // An action must name a robot, while a report may leave the name empty, and that empty
        // name is passed on as it is.
        if (step.kind == Kind::ROBOT_ACT || !robot.empty()) {
            const std::string identifier = SimulatedRobotHelper::findRobot(robot);
            if (identifier.empty()) {
                _fail(step, "no robot is called '" + robot + "' or has that identifier");
                return false;
            }
            // Overwrites the name in the step itself, so _perform later hands the identifier to
            // the robot helper.
            robot = identifier;
        }
        if (step.kind != Kind::ROBOT_REPORT) continue;
        switch (SimulatedRobotHelper::checkReport(step.words[1], step.words[2])) {
        case SimulatedRobotHelper::ReportCheck::UnknownKind:
            _fail(step, "no robot report is called '" + step.words[1] + "'");
            return false;
        case SimulatedRobotHelper::ReportCheck::BadValue:
            _fail(step, "'" + step.words[2] + "' is not a list of 32-bit whole numbers for the report '" +
                            step.words[1] + "'");
            return false;
        case SimulatedRobotHelper::ReportCheck::Taken:
            break;
        }
    }
    return true;
}

// Performs as many steps as fit into one frame: a tap followed by a key press needs no frame
// between them. The loop ends at a step that is still in progress, at a failure, or at a
// screenshot, since later steps must not alter the picture before it is taken.
void ScriptRunner::beforeFrame(GLView& view, double now) {
    while (!_failed && _next < _steps.size() && _pendingScreenshot.empty()) {
        const Step& step = _steps[_next];
        if (!_stepStarted) {
            _stepStarted = true;
            // Set from the same time that _perform gets, so elapsed is exactly 0 on a step's first
            // call; _performGesture relies on that to put the fingers down once.
            _stepStart = now;
        }
        if (!_perform(step, view, now)) return;
        _stepStarted = false;
        ++_next;
    }
}

void ScriptRunner::afterFrame(Display& display) {
    if (_pendingScreenshot.empty()) return;
    const std::string path = std::move(_pendingScreenshot);
    // A moved-from string has no guaranteed content, and an empty one is the sign that no
    // screenshot is pending, so it is cleared explicitly.
    _pendingScreenshot.clear();
    if (!display.captureFrame().savePng(path)) _fail(*_pendingStep, "cannot write the screenshot " + path);
}

void ScriptRunner::failUnfinished() {
    if (isFinished()) return;
    // A screenshot step counts as performed once it is requested, so _next has already moved past
    // it and may equal the number of steps. The pending step is used for the message in that case.
    const Step& step = _pendingScreenshot.empty() ? _steps[_next] : *_pendingStep;
    _fail(step, "the run ended before this step was done");
}

// Returns false while the step needs more frames. A step that fails still returns true; the loop
// in beforeFrame then ends because of the failed flag.
bool ScriptRunner::_perform(const Step& step, GLView& view, double now) {
    const double elapsed = now - _stepStart;
    const std::vector<float>& n = step.numbers;
    switch (step.kind) {
    case Kind::TAP:
        _touch(view, kBegin, step.touches, {Vec2(n[0], n[1])});
        _touch(view, kEnd, step.touches, {Vec2(n[0], n[1])});
        return true;
    case Kind::HOLD:
    case Kind::DRAG:
    case Kind::PINCH:
        return _performGesture(step, view, elapsed);
    case Kind::DOWN:
    case Kind::MOVE:
    case Kind::UP:
        _touch(view,
               step.kind == Kind::DOWN   ? kBegin
               : step.kind == Kind::MOVE ? kMove
                                         : kEnd,
               step.touches, {Vec2(n[0], n[1])});
        return true;
    case Kind::KEY: {
        const auto key = step.words[0] == "back" ? EventKeyboard::KeyCode::KEY_BACK : EventKeyboard::KeyCode::KEY_MENU;
        view.handleKeyPressed(key);
        view.handleKeyReleased(key);
        return true;
    }
    case Kind::TEXT:
        if (TextInput::getInstance()->isActive()) {
            TextInput::getInstance()->insertText(step.words[0]);
        } else {
            _fail(step, "no text field is open to type into");
        }
        return true;
    case Kind::WAIT:
        // With a wait of 0.5, frame times adding up to 0.4999999 are enough thanks to the margin,
        // which saves a needless extra frame.
        return elapsed + kTimeEpsilon >= n[0];
    case Kind::SCREENSHOT:
        _pendingScreenshot = step.words[0];
        // Points into _steps, so that list must not grow or shrink while a screenshot is pending.
        _pendingStep = &step;
        return true;
    case Kind::ROBOT_LOG:
        if (!FileUtils::getInstance()->writeStringToFile(SimulatedRobotHelper::getCallLog(), step.words[0])) {
            _fail(step, "cannot write the robot log " + step.words[0]);
        }
        return true;
    case Kind::ROBOT_REPORT:
        if (!SimulatedRobotHelper::injectReport(step.words[0], step.words[1], step.words[2])) {
            _fail(step, "the robot helper refused the report '" + step.words[1] + " " + step.words[2] + "'");
        }
        return true;
    case Kind::ROBOT_ACT: {
        const std::string& robot = step.words[0];
        if (step.words[1] == "clap") SimulatedRobotHelper::clap(robot, step.value);
        if (step.words[1] == "gesture") SimulatedRobotHelper::gesture(robot, step.value);
        if (step.words[1] == "position") SimulatedRobotHelper::setRobotPosition(robot, step.value);
        if (step.words[1] == "weight") SimulatedRobotHelper::setRobotWeight(robot, step.value);
        return true;
    }
    case Kind::PERMISSION:
        SimulatedRobotHelper::setPermissionGranted(step.words[0] == "granted");
        return true;
    }
    return true;
}

// Fingers go down in the step's first frame, move once a frame along the way and lift when its time is up. A drag's
// hold keeps the finger still (no moves at all) before the way begins.
bool ScriptRunner::_performGesture(const Step& step, GLView& view, double elapsed) {
    const std::vector<float>& n = step.numbers;
    const bool holdsFirst = step.kind == Kind::DRAG && n.size() == 6;
    // For "drag 0 0 100 0 1 0.5" the finger rests for 0.5 and travels for 1, so the step lasts
    // 1.5. At 1.0 elapsed, along is 0.5 and t is 0.5, which puts the finger at x = 50. A travel
    // time of 0 gives t = 1, avoiding a division by zero and going straight to the end.
    const float still = holdsFirst ? n[5] : 0.f;
    const float moving = holdsFirst ? n[4] : n.back();
    const float seconds = still + moving;
    const double along = std::max(0.0, elapsed - still);
    const float t = moving > 0 ? static_cast<float>(std::min(1.0, along / moving)) : 1.f;
    std::vector<Vec2> points;
    std::vector<Vec2> start;
    if (step.kind == Kind::HOLD) {
        points = start = {Vec2(n[0], n[1])};
    } else if (step.kind == Kind::DRAG) {
        start = {Vec2(n[0], n[1])};
        points = {lerp(Vec2(n[0], n[1]), Vec2(n[2], n[3]), t)};
    } else {
        const Vec2 centre(n[0], n[1]);
        // The two fingers lie on a horizontal line, each half the current distance from the
        // centre. From 100 to 200 at t = 0.5 the half is 75, so they are 150 apart.
        const float half = (n[2] + (n[3] - n[2]) * t) / 2;
        start = {centre - Vec2(n[2] / 2, 0), centre + Vec2(n[2] / 2, 0)};
        points = {centre - Vec2(half, 0), centre + Vec2(half, 0)};
    }
    if (elapsed == 0) _touch(view, kBegin, step.touches, start);
    if (elapsed + kTimeEpsilon < seconds) {
        if (along > 0 && step.kind != Kind::HOLD) _touch(view, kMove, step.touches, points);
        return false;
    }
    // The frame that ends the step may come later than its time, but t is capped at 1, so this
    // move takes the fingers to the end of the way and not beyond before they lift. A gesture of
    // no duration goes down, moves and lifts within one frame.
    if (step.kind != Kind::HOLD) _touch(view, kMove, step.touches, points);
    _touch(view, kEnd, step.touches, points);
    return true;
}

// Scripts use design coordinates and the view's touch handlers get frame coordinates, so the
// points are converted here. The count comes from the points, so touches must hold at least as
// many identifiers, matched by position.
void ScriptRunner::_touch(GLView& view, int phase, const std::vector<intptr_t>& touches,
                          const std::vector<Vec2>& points) {
    std::vector<float> xs;
    std::vector<float> ys;
    for (const Vec2& point : points) {
        const Vec2 frame = view.convertDesignPointToFrame(point);
        xs.push_back(frame.x);
        ys.push_back(frame.y);
    }
    const int count = static_cast<int>(points.size());
    if (phase == kBegin) view.handleTouchesBegin(count, touches.data(), xs.data(), ys.data());
    if (phase == kMove) view.handleTouchesMove(count, touches.data(), xs.data(), ys.data());
    if (phase == kEnd) view.handleTouchesEnd(count, touches.data(), xs.data(), ys.data());
}

void ScriptRunner::_fail(const Step& step, const std::string& why) {
    Log::write(LogPriority::Error, kLogTag, _name + ":" + std::to_string(step.line) + ": " + why);
    _failed = true;
}
