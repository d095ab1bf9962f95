#pragma once

#include <cstddef>
#include <string>

namespace engine {
class Label;
} // namespace engine

// Project titles as the screens show them. No field shows more than this many characters of a title, so a title
// that is longer (typed, pasted, or stored by anything) is cut when shown, never when stored; a label lays out a
// text in time linear in its length, and this keeps that time small whatever the stored text.
inline constexpr std::size_t kShownTitleLength = 200;
// Characters of a title are whole grapheme clusters (a letter and its accents, an emoji sequence, a flag), which
// hold a few codepoints each; a "character" of thousands of stacked marks is cut all the same.
inline constexpr std::size_t kShownTitleMaxCodepoints = 8 * kShownTitleLength;

// The title's first kShownTitleLength characters, cut between whole ones.
std::string shownTitle(const std::string& title);
// Keeps a title label on one line: it shrinks to its box down to the share of its size, then ends in an ellipsis.
inline constexpr float kTitleMinimumScale = 0.6f;
void keepTitleOnOneLine(engine::Label* label, float minimumScale = kTitleMinimumScale);
