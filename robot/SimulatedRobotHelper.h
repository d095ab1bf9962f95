#pragma once

#include <string>
#include <vector>

// One call that reached the robot helper, as its log records it.
struct RobotHelperCall {
    double time = 0;
    std::string method;
    std::vector<std::string> arguments;
};

// The control surface of the desktop's simulated robot helper, for the host and the tests: the frame hook that
// delivers its reports, the robots in range, the search permission, the things a person does to a robot, and the
// log of every call the system made. Main thread only. Without the helper class every call does nothing.
class SimulatedRobotHelper {
public:
    static constexpr int kEditionTobo = 0;
    static constexpr int kEditionBimlet = 1;

    // Delivers the reports that are due; the host calls it once a frame before the tick.
    static void pump();
    // The default robots (three standard, two licensed), none found or connected, permission granted, empty log.
    static void reset();

    static void addRobot(const std::string& identifier, const std::string& name, int edition);
    static void removeRobot(const std::string& identifier);
    static void setPermissionGranted(bool granted);
    // The next call of the named helper method is logged and then throws, as a failing Bluetooth stack may.
    static void throwOnNextCall(const std::string& method);

    // What a person does: clap (heard only with clap detection on), gesture (seen only in hand-gesture mode), put
    // the robot in a position, put a weight on it (reported at the next weight request).
    static void clap(const std::string& identifier, int claps);
    static void gesture(const std::string& identifier, int gesture);
    static void setRobotPosition(const std::string& identifier, int position);
    static void setRobotWeight(const std::string& identifier, int weight);

    // Queues any report for the next pump: kinds "ready", "disconnect", "position", "weight", "gesture", "claps",
    // "ir", "scan-result" and the rest the helper knows; the value is a comma-separated list of the report's
    // arguments. False for an unknown kind or a malformed value.
    static bool injectReport(const std::string& identifier, const std::string& kind, const std::string& value);
    enum class ReportCheck { Taken, UnknownKind, BadValue };
    // What injectReport would make of a report, without queuing it.
    static ReportCheck checkReport(const std::string& kind, const std::string& value);
    // The identifier of the robot in range that has this identifier or, failing that, this name ("Tobo 1"); empty
    // when there is none.
    static std::string findRobot(const std::string& identifierOrName);

    // Every helper call so far, one line each: engine time, method and arguments separated by tabs.
    static std::string getCallLog();
    static std::vector<RobotHelperCall> getCalls();
    static void clearCallLog();

    // key=value pairs describing the robot (position, heading, lights, volume, ...), empty when unknown.
    static std::string getRobotState(const std::string& identifier);
};
