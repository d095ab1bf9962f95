#include "tests/support/DevicePresets.h"
#include "tests/support/PickerHarness.h"

#include "ui/CircularSlider.h"
#include "ui/DialRange.h"
#include "ui/SelectDistancePopup.h"
#include "ui/SelectRotationPopup.h"
#include "ui/SelectWeightPopup.h"
#include "ui/TwoSideCircularSlider.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>

using namespace engine;

namespace {

const Color3B kBar(192, 57, 42);
const Color3B kGrey(200, 200, 200);
const Color3B kPositive(51, 152, 219);
const Color3B kNegative(192, 57, 42);

bool near(const Color4B& pixel, const Color3B& colour) {
    return std::abs(pixel.r - colour.r) <= 12 && std::abs(pixel.g - colour.g) <= 12 &&
           std::abs(pixel.b - colour.b) <= 12;
}

std::string describe(const Color4B& c) {
    return std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b);
}

// A dial picker as a block opens it: the values it can store (every one, or every `step`-th of a long range), the
// percentage each shows and the colour of its arc.
struct DialPicker {
    const char* name;
    int minimum, maximum, step;
    std::function<BaseBlockPopup*(int value)> open;
    std::function<CircularSlider*(BaseBlockPopup*)> dial;
    std::function<float(int value)> percentage;
    std::function<Color3B(int value)> arc;
};

class DialPickerRingTest : public PickerHarness, public testing::WithParamInterface<DevicePreset> {
protected:
    // The ring's band under the handle's track, at a clockwise angle from 12 o'clock given in percent of a turn.
    static Vec2 ringPoint(const CircularSlider* dial, float percentage) {
        const double angle = percentage / 100.0 * 2.0 * std::numbers::pi;
        const Size size = dial->getContentSize();
        const Vec2 centre = dial->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f));
        return centre +
               Vec2(static_cast<float>(std::sin(angle)), static_cast<float>(std::cos(angle))) * dial->getRadius();
    }
};

// The grey ring and the coloured arc are drawn at every value a block can store, on every frame the app is laid out
// for: a percentage whose slice edge falls a rounding error outside the ring's picture must not cost the ring (or its
// grey background, which shares its picture).
TEST_P(DialPickerRingTest, RingAndArcShowAtEveryStoredValue) {
    const auto distance = [](int minimum, int maximum, const char* format, const char* icon) {
        return [=](int value) -> BaseBlockPopup* {
            return SelectDistancePopup::create(kProjectTypeTobo, value, minimum, maximum, kBar, Color3B::WHITE, "Dial",
                                               format, icon, Color4B(100, 100, 100, 255));
        };
    };
    const auto oneSided = [](int minimum, int maximum) {
        return [=](int value) { return DialRange::percentageForValue(value, minimum, maximum); };
    };
    const auto distanceDial = [](BaseBlockPopup* p) -> CircularSlider* {
        return static_cast<SelectDistancePopup*>(p)->getDial();
    };
    const auto bar = [](int) { return kBar; };
    const DialPicker pickers[] = {
        {"claps", 1, 9, 1, distance(1, 9, "%d", "res/ClapIcon.png"), distanceDial, oneSided(1, 9), bar},
        {"volume", 0, 7, 1, distance(0, 7, "%d", "res/VolumeIcon.png"), distanceDial, oneSided(0, 7), bar},
        {"licensed volume", 1, 10, 1, distance(1, 10, "%d", "res/bimlet/VolumeIcon.png"), distanceDial, oneSided(1, 10),
         bar},
        {"drive distance", 0, 100, 1, distance(0, 100, "%d cm / %.2f inch", "res/DriveIcon.png"), distanceDial,
         oneSided(0, 100), bar},
        {"drive time", 0, 60, 1, distance(0, 60, "%d s", "res/DriveIcon.png"), distanceDial, oneSided(0, 60), bar},
        {"weight", 0, 254, 2,
         [](int value) -> BaseBlockPopup* {
             return SelectWeightPopup::create(kProjectTypeTobo, value, 0, 254, kBar, Color3B::WHITE, "Weight",
                                              "res/WeightIcon.png");
         },
         distanceDial, oneSided(0, 254), bar},
        {"rotation", -360, 360, 4,
         [](int value) -> BaseBlockPopup* {
             return SelectRotationPopup::create(kProjectTypeTobo, value, -360, 360, kBar, Color3B::WHITE, "Rotate",
                                                "res/RotateLeftIcon.png", "res/RotateRightIcon.png", kPositive,
                                                kNegative, Color3B(100, 100, 100));
         },
         [](BaseBlockPopup* p) -> CircularSlider* { return static_cast<SelectRotationPopup*>(p)->getDial(); },
         [](int value) { return DialRange::signedPercentageForValue(value, -360, 360); },
         [](int value) { return value < 0 ? kNegative : kPositive; }},
    };
    const DevicePreset& preset = GetParam();
    for (const DialPicker& picker : pickers) {
        useFrame(preset.frame);
        BaseBlockPopup* popup = picker.open(picker.minimum);
        openPopup(popup);
        CircularSlider* dial = picker.dial(popup);
        // The dial shows a stored value as the picker opened with it shows it; moving it is the same call.
        for (int value = picker.minimum; value <= picker.maximum; value += picker.step) {
            SCOPED_TRACE(testing::Message() << preset.name << ", " << picker.name << " at " << value);
            const float shown = picker.percentage(value);
            dial->setPercentage(shown);
            const Image frame = render();
            // Midway along the arc and midway along the rest of the ring, well clear of the handle.
            const float arc = std::abs(shown);
            const float sign = shown < 0.f ? -1.f : 1.f;
            if (arc >= 8.f) {
                const Color4B filled = HeadlessRenderer::pixelAt(frame, ringPoint(dial, shown / 2.f));
                EXPECT_TRUE(near(filled, picker.arc(value))) << "arc drawn " << describe(filled);
            }
            if (arc <= 92.f) {
                const Color4B rest = HeadlessRenderer::pixelAt(frame, ringPoint(dial, sign * (arc + 100.f) / 2.f));
                EXPECT_TRUE(near(rest, kGrey)) << "grey ring drawn " << describe(rest);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFrame, DialPickerRingTest, testing::ValuesIn(kDevicePresets),
                         [](const testing::TestParamInfo<DevicePreset>& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
