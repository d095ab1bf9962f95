#pragma once

namespace engine {

// The keys the app handles: the phone's back and menu keys (the desktop maps Escape and the Menu key onto them),
// and the two editing keys a text field hears.
enum class KeyCode { KEY_NONE, KEY_BACK, KEY_MENU, KEY_ENTER, KEY_BACKSPACE };

} // namespace engine
