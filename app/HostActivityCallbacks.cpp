/*
 * Answers the host activity's requests for a permission prompt. A static initialiser registers
 * answerHostActivity with the Java bridge, which calls it with the kind of prompt wanted. Each
 * request then passes through the scheduler to a private method that makes the popup and posts it.
 */
#include "app/HostActivityCallbacks.h"

#include "engine/services/Director.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/Scheduler.h"
#include "ui/DetailSettingsPopup.h"
#include "ui/PermissionPopup.h"
#include "ui/PopupHost.h"

using namespace engine;

namespace {

void post(BaseControlPopup* popup) {
    PopupHost::post(popup);
}

void answerHostActivity(JavaBridge::HostActivityRequest request) {
    switch (request) {
    case JavaBridge::HostActivityRequest::OPEN_PERMISSION_POPUP:
        HostActivityCallbacks::openPermissionPopup();
        break;
    case JavaBridge::HostActivityRequest::OPEN_DETAIL_SETTING_PERMISSION_POPUP:
        HostActivityCallbacks::openDetailSettingPermissionPopup();
        break;
    }
}

// In place before Java can load the library and call the natives.
const bool kHookRegistered = [] {
    JavaBridge::setHostActivityHook(&answerHostActivity);
    return true;
}();

} // namespace

void HostActivityCallbacks::openPermissionPopup() {
    // Only the function pointer is queued here; the popup is created later, because scene nodes
    // must be made on the main thread.
    Director::getInstance()->getScheduler()->performFunctionInMainThread(&HostActivityCallbacks::_showPermissionPopup);
}

void HostActivityCallbacks::openDetailSettingPermissionPopup() {
    Director::getInstance()->getScheduler()->performFunctionInMainThread(
        &HostActivityCallbacks::_showDetailSettingsPopup);
}

void HostActivityCallbacks::_showPermissionPopup() {
    // Creating and posting happen in the same frame, so the new popup does not wait without an
    // owner.
    post(PermissionPopup::create());
}

void HostActivityCallbacks::_showDetailSettingsPopup() {
    post(DetailSettingsPopup::create());
}
