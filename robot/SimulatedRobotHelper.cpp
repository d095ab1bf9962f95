/*
 * Forwards the controls of the simulated robots to static Java helper methods through
 * callToboRobotHelper, keeping no state on the C++ side. The string beside a method name is its
 * JNI descriptor and must agree with the C++ arguments in number, order and type. When the method
 * is not found or throws, the call yields an empty, false or zero result instead of an error. The
 * work left here is in checkReport and getCalls, which turn the helper's answers into C++ values.
 */
#include "robot/SimulatedRobotHelper.h"

#include "robot/ToboRobotHelperCall.h"
#include "robot/ToboRobotJNI.h"

#include <charconv>

void SimulatedRobotHelper::pump() {
    callToboRobotHelper<void>("pump", "()V");
}

void SimulatedRobotHelper::reset() {
    callToboRobotHelper<void>("resetSimulation", "()V");
}

void SimulatedRobotHelper::addRobot(const std::string& identifier, const std::string& name, int edition) {
    callToboRobotHelper<void>("addRobot", "(Ljava/lang/String;Ljava/lang/String;I)V", identifier, name, edition);
}

void SimulatedRobotHelper::removeRobot(const std::string& identifier) {
    callToboRobotHelper<void>("removeRobot", "(Ljava/lang/String;)V", identifier);
}

void SimulatedRobotHelper::setPermissionGranted(bool granted) {
    callToboRobotHelper<void>("setPermissionGranted", "(Z)V", granted);
}

// The exception does not reach C++ callers: ToboRobotHelperCall::call clears it and returns the
// neutral value.
void SimulatedRobotHelper::throwOnNextCall(const std::string& method) {
    callToboRobotHelper<void>("throwOnNextCall", "(Ljava/lang/String;)V", method);
}

void SimulatedRobotHelper::clap(const std::string& identifier, int claps) {
    callToboRobotHelper<void>("clap", "(Ljava/lang/String;I)V", identifier, claps);
}

void SimulatedRobotHelper::gesture(const std::string& identifier, int gesture) {
    callToboRobotHelper<void>("gesture", "(Ljava/lang/String;I)V", identifier, gesture);
}

void SimulatedRobotHelper::setRobotPosition(const std::string& identifier, int position) {
    callToboRobotHelper<void>("setRobotPosition", "(Ljava/lang/String;I)V", identifier, position);
}

void SimulatedRobotHelper::setRobotWeight(const std::string& identifier, int weight) {
    callToboRobotHelper<void>("setRobotWeight", "(Ljava/lang/String;I)V", identifier, weight);
}

// False also comes back when the helper method is not found or throws, not just for a rejected
// report.
bool SimulatedRobotHelper::injectReport(const std::string& identifier, const std::string& kind,
                                        const std::string& value) {
    return callToboRobotHelper<bool>("injectReport", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z",
                                     identifier, kind, value);
}

SimulatedRobotHelper::ReportCheck SimulatedRobotHelper::checkReport(const std::string& kind, const std::string& value) {
    // The helper answers with a number; 0, which is also the result of a failed call, and values
    // other than 1 and 2 come out as Taken.
    switch (callToboRobotHelper<int>("checkReport", "(Ljava/lang/String;Ljava/lang/String;)I", kind, value)) {
    case 1:
        return ReportCheck::UnknownKind;
    case 2:
        return ReportCheck::BadValue;
    default:
        return ReportCheck::Taken;
    }
}

std::string SimulatedRobotHelper::findRobot(const std::string& identifierOrName) {
    return callToboRobotHelper<std::string>("findRobot", "(Ljava/lang/String;)Ljava/lang/String;", identifierOrName);
}

std::string SimulatedRobotHelper::getCallLog() {
    return callToboRobotHelper<std::string>("getCallLog", "()Ljava/lang/String;");
}

std::vector<RobotHelperCall> SimulatedRobotHelper::getCalls() {
    std::vector<RobotHelperCall> calls;
    for (const std::string& line : split(getCallLog(), '\n')) {
        std::vector<std::string> fields = split(line, '\t');
        // A line needs at least a time and a method, which also makes begin() + 2 below a valid
        // position; shorter lines are dropped.
        if (fields.size() < 2) continue;
        RobotHelperCall call;
        // A time that does not parse leaves call.time at its initial 0. The fields 1.5, clap, T1
        // and 2 give time 1.5, method clap and the arguments T1 and 2.
        std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), call.time);
        call.method = fields[1];
        call.arguments.assign(fields.begin() + 2, fields.end());
        calls.push_back(std::move(call));
    }
    return calls;
}

void SimulatedRobotHelper::clearCallLog() {
    callToboRobotHelper<void>("clearCallLog", "()V");
}

std::string SimulatedRobotHelper::getRobotState(const std::string& identifier) {
    return callToboRobotHelper<std::string>("getRobotState", "(Ljava/lang/String;)Ljava/lang/String;", identifier);
}
