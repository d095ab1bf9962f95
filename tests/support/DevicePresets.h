#pragma once

#include "engine/base/Size.h"

#include <ostream>

// The frames of the host's device presets, as the app is laid out for each: the 1x pictures at their size on the
// smallest phone, the 2x ones at 1/1.2 of theirs on the other phones, and the tablet.
struct DevicePreset {
    const char* name;
    engine::Size frame;
};

inline constexpr DevicePreset kDevicePresets[] = {{"phone-small", {320.f, 480.f}},
                                                  {"phone", {640.f, 960.f}},
                                                  {"phone-tall", {720.f, 1280.f}},
                                                  {"tablet", {768.f, 1024.f}}};

inline void PrintTo(const DevicePreset& preset, std::ostream* out) {
    *out << preset.name;
}
