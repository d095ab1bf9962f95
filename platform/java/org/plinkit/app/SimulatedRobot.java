package org.plinkit.app;

import java.util.Locale;

/** The state of one simulated robot, changed by the helper's commands. Positions in cm, headings in degrees. */
final class SimulatedRobot {
    static final int EDITION_TOBO = 0;
    static final int EDITION_BIMLET = 1;

    static final int POSITION_FALL_BACK = 0;
    static final int POSITION_FALL_FORWARD = 1;
    static final int POSITION_UPRIGHT = 2;

    static final int GESTURE_MODE_HAND = 2;

    final String identifier;
    final int edition;
    String name;
    boolean registered;
    boolean connected;

    double x;
    double y;
    double heading;
    int position = POSITION_UPRIGHT;

    /** Continuous motion: speed in cm/s along the heading, until {@code motionEnd} (engine seconds). */
    private double motionSpeed;
    private double motionEnd;
    private double settledAt;

    int chestRed;
    int chestGreen = 255;
    int chestBlue;
    int chestFlashOn;
    int chestFlashOff;
    final int[] headLeds = new int[4];
    int volume = 5;
    int lastSound = -1;
    int lastBodycon = -1;
    boolean clapEnabled;
    int clapDelay = 500;
    byte gestureMode;
    int weight;
    int avatarId;
    int hp = 100;
    boolean otherToboDetection;

    SimulatedRobot(String identifier, String name, int edition) {
        this.identifier = identifier;
        this.name = name;
        this.edition = edition;
    }

    /** Moves the robot along the motion in force up to {@code now}. */
    void settle(double now) {
        double until = Math.min(now, motionEnd);
        if (motionSpeed != 0 && until > settledAt) {
            advance(motionSpeed * (until - settledAt));
        }
        settledAt = Math.max(settledAt, now);
    }

    /** Starts a motion at {@code now}; a duration of 0 runs until the next motion command. */
    void startMotion(double now, double speedCmPerSecond, double seconds) {
        settle(now);
        motionSpeed = speedCmPerSecond;
        motionEnd = seconds > 0 ? now + seconds : Double.POSITIVE_INFINITY;
        settledAt = now;
    }

    void driveDistance(double now, int cm, int turnDegrees) {
        startMotion(now, 0, 0);
        heading = normalised(heading + turnDegrees);
        advance(cm);
    }

    void turn(double now, int degrees) {
        startMotion(now, 0, 0);
        heading = normalised(heading + degrees);
    }

    private void advance(double cm) {
        double radians = Math.toRadians(heading);
        x += cm * Math.sin(radians);
        y += cm * Math.cos(radians);
    }

    private static double normalised(double degrees) {
        double d = degrees % 360.0;
        return d < 0 ? d + 360.0 : d;
    }

    String describe(double now) {
        settle(now);
        return String.format(Locale.ROOT,
            "id=%s name=%s edition=%d registered=%b connected=%b x=%.2f y=%.2f heading=%.2f position=%d "
                + "chest=%d,%d,%d flash=%d,%d head=%d,%d,%d,%d volume=%d sound=%d bodycon=%d clap=%b clapDelay=%d "
                + "gestureMode=%d weight=%d avatar=%d hp=%d detection=%b",
            identifier, name.replace(' ', '_'), edition, registered, connected, x, y, heading, position, chestRed,
            chestGreen, chestBlue, chestFlashOn, chestFlashOff, headLeds[0], headLeds[1], headLeds[2], headLeds[3],
            volume, lastSound, lastBodycon, clapEnabled, clapDelay, gestureMode, weight, avatarId, hp,
            otherToboDetection);
    }
}
