/*
 * Creates the settings popup; its text and host method come from the constructor.
 */
#include "ui/DetailSettingsPopup.h"

#include "engine/base/InitOrDelete.h"

DetailSettingsPopup* DetailSettingsPopup::create() {
    return engine::initOrDelete(new DetailSettingsPopup(), [](DetailSettingsPopup* popup) { return popup->init(); });
}
