#pragma once

// Names the UI kit shares with the scenes that host its popups; the program-wide constants take them over with the
// same values.
inline constexpr const char* kSelectedLangKey = "selectedLang";
// User data: the popup (a BaseControlPopup*) that the running scene adds and shows.
inline constexpr const char* kShowPopupNotification = "mainMenuShowPopupNotificationID";
// No user data; posted after the new language is stored and its texts are loaded.
inline constexpr const char* kChangeLanguageNotification = "changeLanguageNotificationID";

inline constexpr int kProjectTypeTobo = 0;
inline constexpr int kProjectTypeBimlet = 1;
