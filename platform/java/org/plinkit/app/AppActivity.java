package org.plinkit.app;

/**
 * The host activity of the desktop. It loads the native library as a phone's activity would, answers the permission
 * prompts' two buttons, and can ask the native side for a permission prompt from any thread.
 */
public final class AppActivity {
    private static final AppActivity instance = new AppActivity();
    private static boolean libraryLoaded;
    private static int openSettingCount;

    static {
        loadNativeLibrary();
    }

    private AppActivity() {}

    public static AppActivity getInstance() {
        return instance;
    }

    /** Loads libplinkit once for this class loader, so the natives of every class here bind by their JNI names. */
    static synchronized void loadNativeLibrary() {
        if (libraryLoaded) return;
        try {
            System.loadLibrary("plinkit");
            libraryLoaded = true;
        } catch (UnsatisfiedLinkError e) {
            System.err.println("AppActivity: the native library is not loaded: " + e.getMessage());
        }
    }

    /** The host's start: makes sure the class, and with it the native library, is loaded. */
    public static void onCreate() {}

    /** The permission prompt's grant button. A desktop asks nobody: the robot search is allowed from now on. */
    public static void CheckAppPermission() {
        ToboRobotHelper.recordHostActivityCall("CheckAppPermission");
        ToboRobotHelper.setPermissionGranted(true);
    }

    /** The detail prompt's settings button. A desktop has no settings page; the count shows that it was asked. */
    public static synchronized void OpenSetting() {
        ToboRobotHelper.recordHostActivityCall("OpenSetting");
        openSettingCount++;
    }

    public static synchronized int getOpenSettingCount() {
        return openSettingCount;
    }

    public native void OpenPermissionPopup();

    public native void OpenDetailSettingPermissionPopup();

    /** Asks for the permission prompt; false when the native side does not offer it. Callable from any thread. */
    public static boolean requestPermissionPopup() {
        try {
            instance.OpenPermissionPopup();
            return true;
        } catch (UnsatisfiedLinkError e) {
            return false;
        }
    }

    /** Asks for the prompt that leads to the settings page; false when the native side does not offer it. */
    public static boolean requestDetailSettingPermissionPopup() {
        try {
            instance.OpenDetailSettingPermissionPopup();
            return true;
        } catch (UnsatisfiedLinkError e) {
            return false;
        }
    }
}
