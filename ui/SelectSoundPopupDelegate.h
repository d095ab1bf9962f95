#pragma once

class SelectSoundPopup;

// Hears every row touched in the sound picker, at once, while the picker stays open.
class SelectSoundPopupDelegate {
public:
    virtual ~SelectSoundPopupDelegate() = default;
    virtual void popupDidSelectFile(SelectSoundPopup* popup, int soundIndex) = 0;
};
