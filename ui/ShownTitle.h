#pragma once

#include <cstddef>
#include <string>

namespace engine {
class Label;
} // namespace engine

// Project titles as the screens show them. No field shows more than this many characters of a title, so a title
// that is longer (pasted, or stored by anything) is cut at a character when shown, never when stored, and a new
// project's typed title is held to the same length; a label lays out a text in time linear in its length, and this
// keeps that time small whatever the stored text.
inline constexpr std::size_t kShownTitleLength = 200;

// The title's first kShownTitleLength characters.
std::string shownTitle(const std::string& title);
// Keeps a title label on one line: it shrinks to its box down to the share of its size, then ends in an ellipsis.
inline constexpr float kTitleMinimumScale = 0.6f;
void keepTitleOnOneLine(engine::Label* label, float minimumScale = kTitleMinimumScale);
