package org.plinkit.app;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.PriorityQueue;

/**
 * The robot helper of the desktop: the app's robot interface, answered by a deterministic simulation of robots of
 * both editions instead of a Bluetooth link.
 *
 * Commands change the simulated robots at once; every answer is queued as a report and delivered through the
 * natives only from {@link #pump()}, which the host calls on the engine's main thread once a frame. Times are engine
 * seconds, so a headless run gives the same reports at the same frames every time.
 */
public final class ToboRobotHelper {
    public static final int SCAN_STATUS_FOUND = 1;
    public static final int SCAN_STATUS_FINISHED = 2;

    static final double SCAN_DISCOVERY_SECONDS = 0.5;
    static final double CONNECT_SECONDS = 0.2;
    static final double FALL_SECONDS = 0.3;

    private static final Object lock = new Object();
    private static final Map<String, SimulatedRobot> robots = new LinkedHashMap<>();
    private static final List<String> found = new ArrayList<>();
    private static final List<String> callLog = new ArrayList<>();
    private static final PriorityQueue<PendingReport> reports = new PriorityQueue<>();
    private static long nextReportSequence;
    private static boolean permissionGranted = true;
    /** Incremented by every scan start and stop, so the reports of an older scan know they are stale. */
    private static int scanGeneration;
    /** The helper method whose next call throws, as a failing Bluetooth stack may; null for none. */
    private static String failingMethod;

    /*
     * The robots every simulation starts with, written out: the class is initialised by the host's first pump, on
     * the first frame's road, where String.format and string concatenation would each spin up their machinery
     * (a compiled pattern, generated method handles) for the first time.
     */
    private static final String[] DEFAULT_IDENTIFIERS = {
        "00:1A:7D:DA:71:01", "00:1A:7D:DA:71:02", "00:1A:7D:DA:71:03", "00:1A:7D:DB:62:01", "00:1A:7D:DB:62:02"};
    private static final String[] DEFAULT_NAMES = {"Tobo 1", "Tobo 2", "Tobo 3", "Bimlet 1", "Bimlet 2"};
    private static final int[] DEFAULT_EDITIONS = {SimulatedRobot.EDITION_TOBO, SimulatedRobot.EDITION_TOBO,
        SimulatedRobot.EDITION_TOBO, SimulatedRobot.EDITION_BIMLET, SimulatedRobot.EDITION_BIMLET};

    static {
        AppActivity.loadNativeLibrary();
        resetSimulation();
    }

    private ToboRobotHelper() {}

    // Permission and scanning.

    public static boolean isAllPermissionGranted() {
        synchronized (lock) {
            record("isAllPermissionGranted");
            return permissionGranted;
        }
    }

    public static void scanForTobos() {
        synchronized (lock) {
            record("scanForTobos");
            startScan(SimulatedRobot.EDITION_TOBO, 0);
        }
    }

    public static void scanForTobosForDuration(int seconds) {
        synchronized (lock) {
            record("scanForTobosForDuration", seconds);
            startScan(SimulatedRobot.EDITION_TOBO, seconds);
        }
    }

    public static void scanForBimlets() {
        synchronized (lock) {
            record("scanForBimlets");
            startScan(SimulatedRobot.EDITION_BIMLET, 0);
        }
    }

    public static void scanForBimletsForDuration(int seconds) {
        synchronized (lock) {
            record("scanForBimletsForDuration", seconds);
            startScan(SimulatedRobot.EDITION_BIMLET, seconds);
        }
    }

    public static void stopScanForTobos() {
        synchronized (lock) {
            record("stopScanForTobos");
            scanGeneration++;
        }
    }

    public static void clearFoundToboList() {
        synchronized (lock) {
            record("clearFoundToboList");
            found.clear();
        }
    }

    // Robot lists: identifiers joined by commas.

    public static String getTobosFoundList() {
        synchronized (lock) {
            record("getTobosFoundList");
            return String.join(",", found);
        }
    }

    public static String getTobosConnected() {
        synchronized (lock) {
            record("getTobosConnected");
            return String.join(",", connectedIdentifiers());
        }
    }

    public static String getFirstConnectedTobo() {
        synchronized (lock) {
            record("getFirstConnectedTobo");
            List<String> connected = connectedIdentifiers();
            return connected.isEmpty() ? "" : connected.get(0);
        }
    }

    // Connection and naming.

    public static void registerToCallbackConnector(String id) {
        synchronized (lock) {
            record("registerToCallbackConnector", id);
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.registered = true;
        }
    }

    public static void unregisterToCallbackConnector(String id) {
        synchronized (lock) {
            record("unregisterToCallbackConnector", id);
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.registered = false;
        }
    }

    public static void connectToTobo(String id) {
        synchronized (lock) {
            record("connectToTobo", id);
            if (!robots.containsKey(id)) return;
            queue(CONNECT_SECONDS, () -> {
                SimulatedRobot robot = robots.get(id);
                if (robot == null) return false;
                robot.connected = true;
                return true;
            }, () -> nativeToboDidConnectReady(id));
        }
    }

    public static void disconnectToTobo(String id) {
        synchronized (lock) {
            record("disconnectToTobo", id);
            SimulatedRobot robot = robots.get(id);
            if (robot == null || !robot.connected) return;
            robot.connected = false;
            queue(0, () -> nativeToboDidDisconnect(id));
        }
    }

    public static boolean isConnected(String id) {
        synchronized (lock) {
            record("isConnected", id);
            SimulatedRobot robot = robots.get(id);
            return robot != null && robot.connected;
        }
    }

    public static void setName(String id, String name) {
        synchronized (lock) {
            record("setName", id, name);
            SimulatedRobot robot = robots.get(id);
            if (robot != null && name != null) robot.name = name;
        }
    }

    public static String getName(String id) {
        synchronized (lock) {
            record("getName", id);
            SimulatedRobot robot = robots.get(id);
            return robot == null ? "" : robot.name;
        }
    }

    public static int getToboRobotType(String id) {
        synchronized (lock) {
            record("getToboRobotType", id);
            SimulatedRobot robot = robots.get(id);
            return robot == null ? -1 : robot.edition;
        }
    }

    // Motion. Speeds are cm/s; a drive of 0 ms runs until the next motion command.

    public static void toboDrive(String id, float x, float y) {
        synchronized (lock) {
            record("toboDrive", id, x, y);
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.startMotion(now(), y * 30.0, 0);
        }
    }

    public static void toboDriveForwardForMilliseconds(String id, int milliseconds, int speed) {
        synchronized (lock) {
            record("toboDriveForwardForMilliseconds", id, milliseconds, speed);
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.startMotion(now(), speed, milliseconds / 1000.0);
        }
    }

    public static void toboDriveBackwardForMilliseconds(String id, int milliseconds, int speed) {
        synchronized (lock) {
            record("toboDriveBackwardForMilliseconds", id, milliseconds, speed);
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.startMotion(now(), -speed, milliseconds / 1000.0);
        }
    }

    public static void toboDriveDistanceByCm(String id, int cm, int turnDegrees) {
        synchronized (lock) {
            record("toboDriveDistanceByCm", id, cm, turnDegrees);
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.driveDistance(now(), cm, turnDegrees);
        }
    }

    public static void toboTurnLeftByDegrees(String id, int degrees, int speed) {
        synchronized (lock) {
            record("toboTurnLeftByDegrees", id, degrees, speed);
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.turn(now(), -degrees);
        }
    }

    public static void toboTurnRightByDegrees(String id, int degrees, int speed) {
        synchronized (lock) {
            record("toboTurnRightByDegrees", id, degrees, speed);
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.turn(now(), degrees);
        }
    }

    public static void toboFalloverWithStyle(String id, int style) {
        synchronized (lock) {
            record("toboFalloverWithStyle", id, style);
            SimulatedRobot robot = robots.get(id);
            if (robot == null) return;
            robot.startMotion(now(), 0, 0);
            int position =
                style == SimulatedRobot.POSITION_FALL_FORWARD ? style : SimulatedRobot.POSITION_FALL_BACK;
            if (robot.position == position) return;
            robot.position = position;
            if (robot.connected) queue(FALL_SECONDS, () -> nativeToboDidReceivePosition(id, position));
        }
    }

    // Lights.

    public static void toboSetHeadLeds(String id, int led1, int led2, int led3, int led4) {
        synchronized (lock) {
            record("toboSetHeadLeds", id, led1, led2, led3, led4);
            SimulatedRobot robot = robots.get(id);
            if (robot == null) return;
            robot.headLeds[0] = led1;
            robot.headLeds[1] = led2;
            robot.headLeds[2] = led3;
            robot.headLeds[3] = led4;
        }
    }

    public static void toboSetChestRGBLedWithColor(String id, int red, int green, int blue, int mode) {
        synchronized (lock) {
            record("toboSetChestRGBLedWithColor", id, red, green, blue, mode);
            setChest(robots.get(id), red, green, blue, 0, 0);
        }
    }

    public static void toboSetChestRGBLedFlashingWithColor(String id, int red, int green, int blue, int on, int off) {
        synchronized (lock) {
            record("toboSetChestRGBLedFlashingWithColor", id, red, green, blue, on, off);
            setChest(robots.get(id), red, green, blue, on, off);
        }
    }

    // Sound and volume.

    public static void toboPlaySound(String id, int file, int delay, int volume) {
        synchronized (lock) {
            record("toboPlaySound", id, file, delay, volume);
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.lastSound = file;
        }
    }

    public static void toboSetVolumeLevel(String id, int volume) {
        synchronized (lock) {
            record("toboSetVolumeLevel", id, volume);
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.volume = volume;
        }
    }

    public static void getToboVolumeLevel(String id) {
        synchronized (lock) {
            record("getToboVolumeLevel", id);
            reply(id, robot -> nativeToboDidReceiveVolumeLevel(id, robot.volume));
        }
    }

    public static void playBimletToboSoundWithIndex(String id, int index) {
        synchronized (lock) {
            record("playBimletToboSoundWithIndex", id, index);
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.lastSound = index;
        }
    }

    public static void playBimletToboBodycon(String id, int value) {
        synchronized (lock) {
            record("playBimletToboBodycon", id, value);
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.lastBodycon = value;
        }
    }

    // Sensing.

    public static void setToboClapEnable(String id, boolean enabled) {
        synchronized (lock) {
            record("setToboClapEnable", id, enabled);
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.clapEnabled = enabled;
        }
    }

    public static void getToboClapStatus(String id) {
        synchronized (lock) {
            record("getToboClapStatus", id);
            reply(id, robot -> nativeToboDidReceiveClapDetectionStatusIsEnabled(id, robot.clapEnabled,
                robot.clapDelay));
        }
    }

    public static void setToboClapDelayTime(String id, int time) {
        synchronized (lock) {
            record("setToboClapDelayTime", id, time);
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.clapDelay = time;
        }
    }

    public static void setToboGestureMode(String id, byte mode) {
        synchronized (lock) {
            record("setToboGestureMode", id, mode);
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.gestureMode = mode;
        }
    }

    public static void getToboGestureMode(String id) {
        synchronized (lock) {
            record("getToboGestureMode", id);
        }
    }

    public static void readToboSensorWeightLevel(String id) {
        synchronized (lock) {
            record("readToboSensorWeightLevel", id);
            reply(id, robot -> nativeToboDidReceiveWeightReading(id, robot.weight, false));
        }
    }

    public static int getToboCurrentPosition(String id) {
        synchronized (lock) {
            record("getToboCurrentPosition", id);
            SimulatedRobot robot = robots.get(id);
            return robot == null ? 0 : robot.position;
        }
    }

    public static void readToboHardwareVersion(String id) {
        synchronized (lock) {
            record("readToboHardwareVersion", id);
            reply(id, robot -> nativeToboDidReceiveHardwareVersion(id, 2 + robot.edition, 1));
        }
    }

    public static void readToboFirmwareVersion(String id) {
        synchronized (lock) {
            record("readToboFirmwareVersion", id);
            reply(id, robot -> nativeToboDidReceiveFirmwareVersion(id, "2024-03-18", 12));
        }
    }

    // Firmware path.

    public static void readNuvotonChipStatus(String id) {
        synchronized (lock) {
            record("readNuvotonChipStatus", id);
            reply(id, robot -> nativeToboNuvotonChipStatus(id, 0));
        }
    }

    public static void readFirmwareDataStatus(String id) {
        synchronized (lock) {
            record("readFirmwareDataStatus", id);
            reply(id, robot -> nativeToboFirmwareDataStatus(id, 0));
        }
    }

    public static void restartNuvotonChipToMode(String id, int mode) {
        synchronized (lock) {
            record("restartNuvotonChipToMode", id, mode);
            reply(id, robot -> nativeToboNuvotonChipStatus(id, mode));
        }
    }

    public static void stopTransfer(String id) {
        synchronized (lock) {
            record("stopTransfer", id);
        }
    }

    public static void writeFirmwareToNuvoton(String id) {
        synchronized (lock) {
            record("writeFirmwareToNuvoton", id);
            reply(id, robot -> nativeToboFirmwareCompleteStatus(id, 0));
        }
    }

    public static void sendFirmwareDataToCache(String id, String data) {
        synchronized (lock) {
            record("sendFirmwareDataToCache", id, data);
            int length = data == null ? 0 : data.length();
            reply(id, robot -> nativeToboFirmwareDidSendToRobot(id, length));
        }
    }

    // Infrared game data and other-robot detection.

    public static void toboTransmitIRGameDataWIthGameType(String id, int gameType, int a, int b, int c) {
        synchronized (lock) {
            record("toboTransmitIRGameDataWIthGameType", id, gameType, a, b, c);
        }
    }

    public static void bimletTransmitIRGameData(String id, int a, int b, int c, int d, int e) {
        synchronized (lock) {
            record("bimletTransmitIRGameData", id, a, b, c, d, e);
        }
    }

    public static void setToboOtherToboDetectionModeOn(String id, int a, int b) {
        synchronized (lock) {
            record("setToboOtherToboDetectionModeOn", id, a, b);
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.otherToboDetection = true;
        }
    }

    public static void setToboOtherToboDetectionModeOff(String id) {
        synchronized (lock) {
            record("setToboOtherToboDetectionModeOff", id);
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.otherToboDetection = false;
        }
    }

    public static void getToboOtherToboDetectionModeStatus(String id) {
        synchronized (lock) {
            record("getToboOtherToboDetectionModeStatus", id);
            reply(id, robot -> nativeToboDidReceiveOtherToboDetectionModeOn(id, robot.otherToboDetection));
        }
    }

    // Licensed-edition extras.

    public static void getBimletTobo570LdromApromStatus(String id) {
        synchronized (lock) {
            record("getBimletTobo570LdromApromStatus", id);
            reply(id, robot -> nativeBimletDidReceive570LdromApromStatus(id, 1, 1, true, 3, 1, 4));
        }
    }

    public static void getBimletToboIMUDevice(String id) {
        synchronized (lock) {
            record("getBimletToboIMUDevice", id);
            reply(id, robot -> nativeBimletDidReceiveIMUDevice(id, 1));
        }
    }

    public static void getBimletToboVoiceFileCRCValue(String id) {
        synchronized (lock) {
            record("getBimletToboVoiceFileCRCValue", id);
            reply(id, robot -> nativeBimletDidReceiveVoiceFileCRCValue(id, 3));
        }
    }

    public static void setBimletToboAvatarID(String id, int avatarId) {
        synchronized (lock) {
            record("setBimletToboAvatarID", id, avatarId);
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.avatarId = avatarId;
        }
    }

    public static int getBimletToboAvatarID(String id) {
        synchronized (lock) {
            record("getBimletToboAvatarID", id);
            SimulatedRobot robot = robots.get(id);
            return robot == null ? 0 : robot.avatarId;
        }
    }

    public static void setBimletToboHP(String id, int hp) {
        synchronized (lock) {
            record("setBimletToboHP", id, hp);
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.hp = hp;
        }
    }

    public static int getBimletToboHP(String id) {
        synchronized (lock) {
            record("getBimletToboHP", id);
            SimulatedRobot robot = robots.get(id);
            return robot == null ? 0 : robot.hp;
        }
    }

    // The reports, implemented by the native library.

    static native void nativeToboDidConnectReady(String id);
    static native void nativeToboDidDisconnect(String id);
    static native void nativeToboDidReceiveFirmwareVersion(String id, String date, int revision);
    static native void nativeToboDidReceiveHardwareVersion(String id, int hardwareVersion, int revision);
    static native void nativeToboDidReceiveVolumeLevel(String id, int level);
    static native void nativeToboDidReceiveBatteryLevelReading(String id, int value);
    static native void nativeToboDidReceivePosition(String id, int position);
    static native void nativeToboDidReceiveWeightReading(String id, int weight, boolean learningForward);
    static native void nativeToboIsCurrentlyInBootloader(String id, boolean inBootloader);
    static native void nativeToboDidReceiveIRCommand(String id, byte[] data, int length);
    static native void nativeToboDidReceiveGesture(String id, int gesture);
    static native void nativeToboDidReceiveNumOfClaps(String id, int claps);
    static native void nativeToboDidReceiveClapDetectionStatusIsEnabled(String id, boolean enabled, long ms);
    static native void nativeToboDidReceiveShake(String id);
    static native void nativeToboDidReceiveOtherToboDetectionModeOn(String id, boolean on);
    static native void nativeToboDidDetectOtherTobo(String id, int otherId);
    static native void nativeToboDidReceiveRadarResponse(String id, int response);
    static native void nativeToboFirmwareDidSendToRobot(String id, int bytes);
    static native void nativeToboFirmwareDidWriteToIC(String id, int bytes);
    static native void nativeToboNuvotonChipStatus(String id, int mode);
    static native void nativeToboFirmwareDataStatus(String id, int status);
    static native void nativeToboFirmwareCompleteStatus(String id, int status);
    static native void nativeBimletDidReceive570LdromApromStatus(String id, int status, int apromStatus,
        boolean reliable, int voiceFileVersion, int ldromVersion, int apromVersion);
    static native void nativeBimletDidReceiveIMUDevice(String id, int device);
    static native void nativeBimletDidReceiveVoiceFileCRCValue(String id, int value);
    static native void nativeBimletDidReceiveLowPowerWarningLevel(String id, int level);
    static native void nativeNotifyScanResult(int status);

    // The frame hook.

    /**
     * Delivers every report that is due, in the order of its due time and then of its queueing. Reports that the
     * delivered ones cause (a listener asking for another reading) wait for the next pump, so one pump always ends.
     */
    public static void pump() {
        List<Runnable> due = new ArrayList<>();
        synchronized (lock) {
            double now = now();
            long queuedBefore = nextReportSequence;
            List<PendingReport> later = new ArrayList<>();
            while (!reports.isEmpty() && reports.peek().dueTime <= now) {
                PendingReport report = reports.poll();
                if (report.sequence >= queuedBefore) {
                    later.add(report);
                } else if (report.condition == null || report.condition.holds()) {
                    due.add(report.delivery);
                }
            }
            reports.addAll(later);
        }
        for (Runnable delivery : due) {
            try {
                delivery.run();
            } catch (UnsatisfiedLinkError e) {
                System.err.println("ToboRobotHelper: report dropped, the native library is not loaded: " + e);
            }
        }
    }

    // The control surface for tests and the host.

    /** Back to the default robots, nothing found or connected, permission granted, empty queue and log. */
    public static void resetSimulation() {
        synchronized (lock) {
            robots.clear();
            found.clear();
            callLog.clear();
            reports.clear();
            permissionGranted = true;
            failingMethod = null;
            scanGeneration++;
            for (int i = 0; i < DEFAULT_IDENTIFIERS.length; i++) {
                addRobot(DEFAULT_IDENTIFIERS[i], DEFAULT_NAMES[i], DEFAULT_EDITIONS[i]);
            }
        }
    }

    /** Adds (or replaces) a robot that later scans of its edition find; edition 0 standard, 1 licensed. */
    public static void addRobot(String id, String name, int edition) {
        synchronized (lock) {
            robots.put(id, new SimulatedRobot(id, name, edition));
        }
    }

    /** Takes a robot out of range: it leaves the found list and, when connected, reports its disconnect. */
    public static void removeRobot(String id) {
        synchronized (lock) {
            SimulatedRobot robot = robots.remove(id);
            found.remove(id);
            if (robot != null && robot.connected) queue(0, () -> nativeToboDidDisconnect(id));
        }
    }

    /** The next call of the named helper method is logged and then throws instead of doing its work. */
    public static void throwOnNextCall(String method) {
        synchronized (lock) {
            failingMethod = method;
        }
    }

    public static void setPermissionGranted(boolean granted) {
        synchronized (lock) {
            permissionGranted = granted;
        }
    }

    /** A person claps next to the robot: reported only while clap detection is on. */
    public static void clap(String id, int claps) {
        synchronized (lock) {
            SimulatedRobot robot = robots.get(id);
            if (robot != null && robot.connected && robot.clapEnabled) {
                queue(0, () -> nativeToboDidReceiveNumOfClaps(id, claps));
            }
        }
    }

    /** A hand gesture in front of the robot: reported only in hand-gesture mode. */
    public static void gesture(String id, int gesture) {
        synchronized (lock) {
            SimulatedRobot robot = robots.get(id);
            if (robot != null && robot.connected && robot.gestureMode == SimulatedRobot.GESTURE_MODE_HAND) {
                queue(0, () -> nativeToboDidReceiveGesture(id, gesture));
            }
        }
    }

    /** The robot is put in a position (picked up, stood upright, knocked over); a connected robot reports it. */
    public static void setRobotPosition(String id, int position) {
        synchronized (lock) {
            SimulatedRobot robot = robots.get(id);
            if (robot == null) return;
            robot.position = position;
            if (robot.connected) queue(0, () -> nativeToboDidReceivePosition(id, position));
        }
    }

    /** A weight on the robot's sensor, answered at the next weight request. */
    public static void setRobotWeight(String id, int weight) {
        synchronized (lock) {
            SimulatedRobot robot = robots.get(id);
            if (robot != null) robot.weight = weight;
        }
    }

    /**
     * Queues any report for any identifier, known or not, for the next pump. The value is a comma-separated list
     * read as the report's arguments; for "ir" the first number is the length and the rest the bytes, for
     * "firmware-version" the first item is the date text. Returns false for a kind it does not know or a value that
     * is not a list of numbers.
     */
    public static boolean injectReport(String id, String kind, String value) {
        Runnable delivery;
        try {
            delivery = reportFor(id, kind, value == null ? "" : value);
        } catch (NumberFormatException e) {
            return false;
        }
        if (delivery == null) return false;
        synchronized (lock) {
            queue(0, delivery);
        }
        return true;
    }

    /**
     * Whether injectReport would take a report, without queuing it: 0 when it would, 1 for a kind it does not know,
     * 2 for a value that is not the report's list of numbers.
     */
    public static int checkReport(String kind, String value) {
        try {
            return reportFor("", kind, value == null ? "" : value) == null ? 1 : 0;
        } catch (NumberFormatException e) {
            return 2;
        }
    }

    /** The identifier of the robot in range with this identifier or, failing that, this name; "" when none. */
    public static String findRobot(String identifierOrName) {
        synchronized (lock) {
            if (robots.containsKey(identifierOrName)) return identifierOrName;
            for (SimulatedRobot robot : robots.values()) {
                if (robot.name.equals(identifierOrName)) return robot.identifier;
            }
            return "";
        }
    }

    /** Every helper call so far, one line each: engine time, method and arguments, separated by tabs. */
    public static String getCallLog() {
        synchronized (lock) {
            return callLog.isEmpty() ? "" : String.join("\n", callLog) + "\n";
        }
    }

    public static void clearCallLog() {
        synchronized (lock) {
            callLog.clear();
        }
    }

    /** One line of key=value pairs describing the robot, or the empty text for an unknown identifier. */
    public static String getRobotState(String id) {
        synchronized (lock) {
            SimulatedRobot robot = robots.get(id);
            return robot == null ? "" : robot.describe(now());
        }
    }

    // Internals.

    private interface Condition {
        boolean holds();
    }

    private interface RobotReply {
        void send(SimulatedRobot robot);
    }

    private static final class PendingReport implements Comparable<PendingReport> {
        final double dueTime;
        final long sequence;
        final Condition condition;
        final Runnable delivery;

        PendingReport(double dueTime, long sequence, Condition condition, Runnable delivery) {
            this.dueTime = dueTime;
            this.sequence = sequence;
            this.condition = condition;
            this.delivery = delivery;
        }

        @Override
        public int compareTo(PendingReport other) {
            int byTime = Double.compare(dueTime, other.dueTime);
            return byTime != 0 ? byTime : Long.compare(sequence, other.sequence);
        }
    }

    private static double now() {
        return EngineHelper.getEngineTime();
    }

    private static void queue(double delaySeconds, Runnable delivery) {
        queue(delaySeconds, null, delivery);
    }

    /** The condition runs at delivery time, under the lock, and may change the robot before the report goes. */
    private static void queue(double delaySeconds, Condition condition, Runnable delivery) {
        reports.add(new PendingReport(now() + delaySeconds, nextReportSequence++, condition, delivery));
    }

    /** Answers a request of a connected robot at the next pump; an unknown or unconnected robot stays silent. */
    private static void reply(String id, RobotReply reply) {
        SimulatedRobot robot = robots.get(id);
        if (robot == null || !robot.connected) return;
        queue(0, () -> reply.send(robot));
    }

    private static void setChest(SimulatedRobot robot, int red, int green, int blue, int on, int off) {
        if (robot == null) return;
        robot.chestRed = red;
        robot.chestGreen = green;
        robot.chestBlue = blue;
        robot.chestFlashOn = on;
        robot.chestFlashOff = off;
    }

    private static List<String> connectedIdentifiers() {
        List<String> connected = new ArrayList<>();
        for (SimulatedRobot robot : robots.values()) {
            if (robot.connected) connected.add(robot.identifier);
        }
        return connected;
    }

    /**
     * A scan finds every robot of its edition in range after a short delay and reports it; a scan with a duration
     * reports again when it ends. A later scan or a stop makes the pending reports of this one stale.
     */
    private static void startScan(int edition, int seconds) {
        int generation = ++scanGeneration;
        queue(SCAN_DISCOVERY_SECONDS, () -> {
            if (generation != scanGeneration) return false;
            boolean any = false;
            for (SimulatedRobot robot : robots.values()) {
                if (robot.edition != edition) continue;
                any = true;
                if (!found.contains(robot.identifier)) found.add(robot.identifier);
            }
            return any;
        }, () -> nativeNotifyScanResult(SCAN_STATUS_FOUND));
        if (seconds > 0) {
            queue(Math.max(seconds, SCAN_DISCOVERY_SECONDS), () -> generation == scanGeneration,
                () -> nativeNotifyScanResult(SCAN_STATUS_FINISHED));
        }
    }

    /** The host activity's calls go into the same log, so one log shows everything the native side asked for. */
    static void recordHostActivityCall(String method) {
        synchronized (lock) {
            record(method);
        }
    }

    private static void record(String method, Object... arguments) {
        StringBuilder line = new StringBuilder(String.format(Locale.ROOT, "%.4f\t%s", now(), method));
        for (Object argument : arguments) {
            line.append('\t').append(argument);
        }
        callLog.add(line.toString());
        if (method.equals(failingMethod)) {
            failingMethod = null;
            throw new IllegalStateException("the robot link failed in " + method);
        }
    }

    private static Runnable reportFor(String id, String kind, String value) {
        String[] items = value.isEmpty() ? new String[0] : value.split(",", -1);
        switch (kind) {
            case "scan-result":
                return () -> nativeNotifyScanResult(intAt(items, 0));
            case "ready":
                return () -> nativeToboDidConnectReady(id);
            case "disconnect":
                return () -> nativeToboDidDisconnect(id);
            case "firmware-version": {
                String date = items.length > 0 ? items[0] : "";
                int revision = intAt(items, 1);
                return () -> nativeToboDidReceiveFirmwareVersion(id, date, revision);
            }
            case "hardware-version":
                return twoInts(items, (a, b) -> nativeToboDidReceiveHardwareVersion(id, a, b));
            case "volume":
                return oneInt(items, v -> nativeToboDidReceiveVolumeLevel(id, v));
            case "battery":
                return oneInt(items, v -> nativeToboDidReceiveBatteryLevelReading(id, v));
            case "position":
                return oneInt(items, v -> nativeToboDidReceivePosition(id, v));
            case "weight": {
                int weight = intAt(items, 0);
                boolean learning = intAt(items, 1) != 0;
                return () -> nativeToboDidReceiveWeightReading(id, weight, learning);
            }
            case "bootloader":
                return oneInt(items, v -> nativeToboIsCurrentlyInBootloader(id, v != 0));
            case "ir": {
                int length = intAt(items, 0);
                byte[] data = new byte[Math.max(0, items.length - 1)];
                for (int i = 0; i < data.length; i++) data[i] = (byte) Integer.parseInt(items[i + 1].trim());
                return () -> nativeToboDidReceiveIRCommand(id, data, length);
            }
            case "gesture":
                return oneInt(items, v -> nativeToboDidReceiveGesture(id, v));
            case "claps":
                return oneInt(items, v -> nativeToboDidReceiveNumOfClaps(id, v));
            case "clap-detection": {
                boolean enabled = intAt(items, 0) != 0;
                long ms = items.length > 1 ? Long.parseLong(items[1].trim()) : 0;
                return () -> nativeToboDidReceiveClapDetectionStatusIsEnabled(id, enabled, ms);
            }
            case "shake":
                return () -> nativeToboDidReceiveShake(id);
            case "detection-mode":
                return oneInt(items, v -> nativeToboDidReceiveOtherToboDetectionModeOn(id, v != 0));
            case "other-tobo":
                return oneInt(items, v -> nativeToboDidDetectOtherTobo(id, v));
            case "radar":
                return oneInt(items, v -> nativeToboDidReceiveRadarResponse(id, v));
            case "firmware-sent":
                return oneInt(items, v -> nativeToboFirmwareDidSendToRobot(id, v));
            case "firmware-written":
                return oneInt(items, v -> nativeToboFirmwareDidWriteToIC(id, v));
            case "nuvoton-status":
                return oneInt(items, v -> nativeToboNuvotonChipStatus(id, v));
            case "firmware-data-status":
                return oneInt(items, v -> nativeToboFirmwareDataStatus(id, v));
            case "firmware-complete":
                return oneInt(items, v -> nativeToboFirmwareCompleteStatus(id, v));
            case "570-status": {
                int[] v = new int[6];
                for (int i = 0; i < v.length; i++) v[i] = intAt(items, i);
                return () -> nativeBimletDidReceive570LdromApromStatus(id, v[0], v[1], v[2] != 0, v[3], v[4], v[5]);
            }
            case "imu":
                return oneInt(items, v -> nativeBimletDidReceiveIMUDevice(id, v));
            case "voice-crc":
                return oneInt(items, v -> nativeBimletDidReceiveVoiceFileCRCValue(id, v));
            case "low-power":
                return oneInt(items, v -> nativeBimletDidReceiveLowPowerWarningLevel(id, v));
            default:
                return null;
        }
    }

    private interface IntReport {
        void send(int value);
    }

    private interface TwoIntReport {
        void send(int a, int b);
    }

    private static Runnable oneInt(String[] items, IntReport report) {
        int value = intAt(items, 0);
        return () -> report.send(value);
    }

    private static Runnable twoInts(String[] items, TwoIntReport report) {
        int a = intAt(items, 0);
        int b = intAt(items, 1);
        return () -> report.send(a, b);
    }

    /**
     * A missing item reads as 0; a present one must be a number that fits 32 bits, signed or not (the natives cut
     * it to their field's width, which a report may test on purpose).
     */
    private static int intAt(String[] items, int index) {
        if (index >= items.length) return 0;
        long value = Long.parseLong(items[index].trim());
        if (value < Integer.MIN_VALUE || value > 0xFFFFFFFFL) throw new NumberFormatException("wider than 32 bits");
        return (int) value;
    }
}
