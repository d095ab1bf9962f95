#pragma once

#include "tests/support/PopupHarness.h"

#include <functional>
#include <string>

class BaseBlockPopup;

// Fixture for the block-parameter pickers: the popup harness with the English texts loaded, ways to close a picker
// as a user does, and a gallery run that keeps a frame of a picker in both layouts and both editions.
class PickerHarness : public PopupHarness {
public:
    // A common phone: its pictures come from the 2x folder and show at 1/1.2 of their size, as on most phones.
    static constexpr engine::Size kGalleryPhoneFrame{720.f, 1280.f};

protected:
    void SetUp() override;
    // Some tests switch the language; every test starts and ends in English.
    void TearDown() override;

    // Posts the picker, lets it slide in, and returns it.
    template <class Popup> Popup* open(Popup* popup) {
        openPopup(popup);
        return popup;
    }
    // A tap on the dimmed area beside the card, then the exit runs out.
    void closeByTapOutside();
    void closeByBack();
    // The card's rectangle on screen.
    static engine::Rect cardRect(const BaseBlockPopup* popup);

    // Opens the picker that `make` builds for each frame (phone, tablet) and edition (0, 1), and keeps each frame
    // as <name>_<phone|tablet>_<tobo|bimlet>.png; `make` may touch the picker before it is kept.
    void keepGallery(const std::string& name, const std::function<BaseBlockPopup*(int projectType)>& make,
                     const std::function<void(BaseBlockPopup*)>& touch = {});
};
