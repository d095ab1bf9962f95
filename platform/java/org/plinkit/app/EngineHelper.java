package org.plinkit.app;

import java.util.Locale;

/** The engine's own Java helper: the device language, other apps, and the engine clock for the Java layer. */
public final class EngineHelper {
    private static volatile boolean clockAvailable = true;

    private EngineHelper() {}

    /** The device language as a language tag ("en-US", "zh-Hans-CN"), from the JVM's default locale. */
    public static String getCurrentLanguage() {
        return Locale.getDefault().toLanguageTag();
    }

    /** A desktop has no other apps to open. */
    public static boolean canOpenApp(String packageName) {
        return false;
    }

    public static boolean openOtherApp(String packageName) {
        return false;
    }

    /** Engine seconds: the time of the frame or timed call being processed; 0 without the native library. */
    static double getEngineTime() {
        if (!clockAvailable) return 0;
        try {
            return nativeGetEngineTime();
        } catch (UnsatisfiedLinkError e) {
            clockAvailable = false;
            return 0;
        }
    }

    private static native double nativeGetEngineTime();
}
