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
#include <cctype>
#include <cmath>
#include <locale>
#include <sstream>

using namespace engine;

namespace {

constexpr const char* kLogTag = "script";
// Engine times are sums of frame intervals; a wait that is due within this margin counts as due.
constexpr double kTimeEpsilon = 1e-6;

enum Phase { kBegin, kMove, kEnd };

struct Syntax {
    const char* word;
    int numbers;
    int words;
};

// Splits a line into words; a double-quoted word may hold blanks, \" and \\.
bool tokenize(const std::string& line, std::vector<std::string>& tokens, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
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
        tokens.push_back(token);
    }
    return true;
}

bool parseNumber(const std::string& text, float& value) {
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    stream >> value;
    return stream && stream.eof() && std::isfinite(value);
}

Vec2 lerp(const Vec2& from, const Vec2& to, float t) {
    return from + (to - from) * t;
}

} // namespace

std::unique_ptr<ScriptRunner> ScriptRunner::createFromFile(const std::string& path) {
    if (!FileUtils::getInstance()->isFileExist(path)) {
        Log::write(LogPriority::Error, kLogTag, "cannot read the script " + path);
        return nullptr;
    }
    return createFromText(FileUtils::getInstance()->getStringFromFile(path), path);
}

std::unique_ptr<ScriptRunner> ScriptRunner::createFromText(const std::string& text, const std::string& name) {
    std::unique_ptr<ScriptRunner> runner(new ScriptRunner());
    runner->_name = name;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        Step step;
        std::string error;
        if (!_parseLine(line, number, step, error)) {
            Log::write(LogPriority::Error, kLogTag, name + ":" + std::to_string(number) + ": " + error);
            return nullptr;
        }
        runner->_steps.push_back(std::move(step));
    }
    return runner;
}

bool ScriptRunner::_parseLine(const std::string& line, int number, Step& step, std::string& error) {
    static constexpr std::pair<Kind, Syntax> kSyntax[] = {
        {Kind::TAP, {"tap", 2, 0}},
        {Kind::HOLD, {"hold", 3, 0}},
        {Kind::DRAG, {"drag", 5, 0}},
        {Kind::PINCH, {"pinch", 5, 0}},
        {Kind::KEY, {"key", 0, 1}},
        {Kind::TEXT, {"text", 0, 1}},
        {Kind::WAIT, {"wait", 1, 0}},
        {Kind::SCREENSHOT, {"screenshot", 0, 1}},
        {Kind::ROBOT_LOG, {"robot-log", 0, 1}},
        {Kind::ROBOT_REPORT, {"robot-report", 0, 3}},
        {Kind::ROBOT_ACT, {"robot-act", 0, 3}},
        {Kind::PERMISSION, {"robot-permission", 0, 1}},
    };
    std::vector<std::string> tokens;
    if (!tokenize(line, tokens, error)) return false;
    const auto syntax = std::find_if(std::begin(kSyntax), std::end(kSyntax),
                                     [&](const auto& entry) { return tokens[0] == entry.second.word; });
    if (syntax == std::end(kSyntax)) {
        error = "unknown step '" + tokens[0] + "'";
        return false;
    }
    Syntax shape = syntax->second;
    // A drag may first hold still, which is how a long press lifts a block before the same finger carries it.
    if (syntax->first == Kind::DRAG && tokens.size() == static_cast<std::size_t>(2 + shape.numbers)) ++shape.numbers;
    if (tokens.size() != static_cast<std::size_t>(1 + shape.numbers + shape.words)) {
        error = "'" + tokens[0] + "' takes " + std::to_string(shape.numbers + shape.words) + " arguments";
        if (syntax->first == Kind::DRAG) error = "'drag' takes 5 arguments, or 6 with a hold before the move";
        return false;
    }
    step.kind = syntax->first;
    step.line = number;
    for (int i = 0; i < shape.numbers; ++i) {
        float value = 0;
        if (!parseNumber(tokens[1 + i], value)) {
            error = "'" + tokens[1 + i] + "' is not a number";
            return false;
        }
        step.numbers.push_back(value);
    }
    step.words.assign(tokens.begin() + 1 + shape.numbers, tokens.end());
    const bool timed =
        step.kind == Kind::HOLD || step.kind == Kind::DRAG || step.kind == Kind::PINCH || step.kind == Kind::WAIT;
    if (timed && std::any_of(step.numbers.begin() + (step.kind == Kind::DRAG ? 4 : 0), step.numbers.end(),
                             [](float seconds) { return seconds < 0; })) {
        error = "a duration cannot be negative";
        return false;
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
        float value = 0;
        if (!parseNumber(step.words[2], value)) {
            error = "'" + step.words[2] + "' is not a number";
            return false;
        }
        step.numbers.push_back(value);
    }
    return true;
}

void ScriptRunner::beforeFrame(GLView& view, double now) {
    while (!isFinished() && _pendingScreenshot.empty()) {
        const Step& step = _steps[_next];
        if (!_stepStarted) {
            _stepStarted = true;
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
    _pendingScreenshot.clear();
    if (!display.captureFrame().savePng(path)) _fail(*_pendingStep, "cannot write the screenshot " + path);
}

bool ScriptRunner::_perform(const Step& step, GLView& view, double now) {
    const double elapsed = now - _stepStart;
    const std::vector<float>& n = step.numbers;
    switch (step.kind) {
    case Kind::TAP:
        _touch(view, kBegin, {Vec2(n[0], n[1])});
        _touch(view, kEnd, {Vec2(n[0], n[1])});
        return true;
    case Kind::HOLD:
    case Kind::DRAG:
    case Kind::PINCH:
        return _performGesture(step, view, elapsed);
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
            Log::write(LogPriority::Warn, kLogTag, "line " + std::to_string(step.line) + ": no text field is open");
        }
        return true;
    case Kind::WAIT:
        return elapsed + kTimeEpsilon >= n[0];
    case Kind::SCREENSHOT:
        _pendingScreenshot = step.words[0];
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
        const int value = static_cast<int>(std::clamp(n[0], -2.0e9f, 2.0e9f));
        if (step.words[1] == "clap") SimulatedRobotHelper::clap(robot, value);
        if (step.words[1] == "gesture") SimulatedRobotHelper::gesture(robot, value);
        if (step.words[1] == "position") SimulatedRobotHelper::setRobotPosition(robot, value);
        if (step.words[1] == "weight") SimulatedRobotHelper::setRobotWeight(robot, value);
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
        const float half = (n[2] + (n[3] - n[2]) * t) / 2;
        start = {centre - Vec2(n[2] / 2, 0), centre + Vec2(n[2] / 2, 0)};
        points = {centre - Vec2(half, 0), centre + Vec2(half, 0)};
    }
    if (elapsed == 0) _touch(view, kBegin, start);
    if (elapsed + kTimeEpsilon < seconds) {
        if (along > 0 && step.kind != Kind::HOLD) _touch(view, kMove, points);
        return false;
    }
    if (step.kind != Kind::HOLD) _touch(view, kMove, points);
    _touch(view, kEnd, points);
    return true;
}

void ScriptRunner::_touch(GLView& view, int phase, const std::vector<Vec2>& points) {
    std::vector<intptr_t> ids;
    std::vector<float> xs;
    std::vector<float> ys;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 frame = view.convertDesignPointToFrame(points[i]);
        ids.push_back(static_cast<intptr_t>(i + 1));
        xs.push_back(frame.x);
        ys.push_back(frame.y);
    }
    const int count = static_cast<int>(points.size());
    if (phase == kBegin) view.handleTouchesBegin(count, ids.data(), xs.data(), ys.data());
    if (phase == kMove) view.handleTouchesMove(count, ids.data(), xs.data(), ys.data());
    if (phase == kEnd) view.handleTouchesEnd(count, ids.data(), xs.data(), ys.data());
}

void ScriptRunner::_fail(const Step& step, const std::string& why) {
    Log::write(LogPriority::Error, kLogTag, _name + ":" + std::to_string(step.line) + ": " + why);
    _failed = true;
}
