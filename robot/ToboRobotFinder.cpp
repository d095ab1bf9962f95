/*
 * Passes the finder's operations straight to the JNI functions, so the object holds no scan state
 * and the robot lists are built anew on each call. Comparing robots from two calls therefore means
 * comparing identifiers, not pointers.
 */
#include "robot/ToboRobotFinder.h"

#include "robot/ToboRobot.h"
#include "robot/ToboRobotJNI.h"

ToboRobotFinder* ToboRobotFinder::sharedInstance() {
    // Set once, on the first call; the instance is left undeleted, so it outlasts the destruction
    // of static objects at exit.
    static ToboRobotFinder* const finder = new ToboRobotFinder();
    return finder;
}

ToboRobotFinder::~ToboRobotFinder() = default;

void ToboRobotFinder::scanForTobos() {
    scanForTobosJNI();
}
void ToboRobotFinder::scanForTobosForDuration(int duration) {
    scanForTobosForDurationJNI(duration);
}
void ToboRobotFinder::scanForBimlets() {
    scanForBimletsJNI();
}
void ToboRobotFinder::scanForBimletsForDuration(int duration) {
    scanForBimletsForDurationJNI(duration);
}
void ToboRobotFinder::stopScanForTobos() {
    stopScanForTobosJNI();
}
void ToboRobotFinder::clearFoundToboList() {
    clearFoundToboListJNI();
}
engine::RefVector<ToboRobot*> ToboRobotFinder::getTobosFound() {
    return getTobosFoundJNI();
}
engine::RefVector<ToboRobot*> ToboRobotFinder::getTobosConnected() {
    return getTobosConnectedJNI();
}
ToboRobot* ToboRobotFinder::firstConnectedTobo() {
    return firstConnectedToboJNI();
}
bool ToboRobotFinder::isAllPermissionGranted() {
    return isAllPermissionGrantedJNI();
}
