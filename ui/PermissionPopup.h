#pragma once

#include "ui/LocationAccessPopup.h"

// Asks for the location permission: Grant calls the host activity's "CheckAppPermission". Opened only by the host
// activity's callback.
class PermissionPopup : public LocationAccessPopup {
public:
    static constexpr const char* kBody = "The Plinkit app requires\nlocation service to enable BLE\nscanning nearby "
                                         "TOBO when the app\nis in use.";
    static constexpr const char* kGrantMethod = "CheckAppPermission";

    static PermissionPopup* create();

protected:
    PermissionPopup() : LocationAccessPopup(kBody, kGrantMethod) {}
};
