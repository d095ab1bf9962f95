#pragma once

// The host activity's two requests for a permission prompt. Either may come from any thread: it only queues the
// work, and at the start of the next frame the main thread makes the prompt and posts it with the show-popup event,
// so the running scene adds it on top of everything. A frame without a hosting scene drops the prompt.
class HostActivityCallbacks {
public:
    static void openPermissionPopup();
    static void openDetailSettingPermissionPopup();

private:
    static void _showPermissionPopup();
    static void _showDetailSettingsPopup();
};
