/*
 * Creates the popup and runs the inherited init() through initOrDelete().
 */
#include "ui/PermissionPopup.h"

#include "engine/base/InitOrDelete.h"

PermissionPopup* PermissionPopup::create() {
    return engine::initOrDelete(new PermissionPopup(), [](PermissionPopup* popup) { return popup->init(); });
}
