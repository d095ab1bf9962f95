#pragma once

#include "blocks/BlockConstants.h"
#include "blocks/StoreConstants.h"
#include "editor/EditorConstants.h"
#include "engine/base/Size.h"
#include "robot/RobotConstants.h"
#include "ui/UiConstants.h"

#include <string>

// The program-wide constants. The event names, the language key, the projects folder and the interface sounds are
// defined next to the lowest layer that uses them (robot/, ui/, blocks/, editor/), since those layers cannot look
// up to the app shell; this header gathers them with the shell's own, so the app reads every one from one place.

inline constexpr const char* kStartGuideShownKey = "isstartGuideShown";

// The remote video list: a static JSON file on the site that serves the videos.
extern const std::string kVideoListUrl;

inline constexpr engine::Size kPhoneDesignSize{320.f, 480.f};
inline constexpr engine::Size kTabletDesignSize{768.f, 1024.f};
