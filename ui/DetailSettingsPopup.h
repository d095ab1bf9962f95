#pragma once

#include "ui/LocationAccessPopup.h"

// Sends the user to the app's page in the system settings to grant the location permission there: Grant calls the
// host activity's "OpenSetting". Opened wherever the robot search lacks a permission.
class DetailSettingsPopup : public LocationAccessPopup {
public:
    static constexpr const char* kBody = "The Plinkit app requires\nlocation service to enable BLE\nscanning nearby "
                                         "TOBO when the\napp is in use.\nYou need to grant location\npermission in "
                                         "Settings";
    static constexpr const char* kGrantMethod = "OpenSetting";

    static DetailSettingsPopup* create();

protected:
    DetailSettingsPopup() : LocationAccessPopup(kBody, kGrantMethod) {}
};
