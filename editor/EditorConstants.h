#pragma once

// Names and numbers the editor's pieces share with the editor scene; the program-wide constants take the sounds
// over with the same values.

inline constexpr const char* kClickSound = "sounds/sfx_plinkit_click.mp3";
inline constexpr const char* kReleaseSound = "sounds/sfx_plinkit_release.mp3";
inline constexpr const char* kDeleteSound = "sounds/sfx_plinkit_delete.mp3";
inline constexpr const char* kTabCloseSound = "sounds/sfx_plinkit_tab_close.mp3";
inline constexpr const char* kTabSound = "sounds/sfx_plinkit_tab.mp3";

// Action tags on the editor scene and its canvas.
inline constexpr int kScrollBarFadeActionTag = 99;
inline constexpr int kHintAutoCloseActionTag = 4001;
inline constexpr int kMenuButtonPulseActionTag = 9900;
inline constexpr int kAdjustViewSizeActionTag = 23423;

// Z-orders of the editor scene's children.
inline constexpr int kCanvasZOrder = 10;
inline constexpr int kScrollBarZOrder = 11;
inline constexpr int kPalettePanelZOrder = 3000;
inline constexpr int kHintBoxZOrder = 4000;
// One below the popups' kPopupTag: the drag layer sees every touch before everything but a popup.
inline constexpr int kDragLayerZOrder = 2147483637;

// A long press on a palette entry or a canvas block.
inline constexpr float kLongPressSeconds = 0.3f;
