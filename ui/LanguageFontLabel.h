#pragma once

#include "engine/base/Size.h"
#include "engine/base/TextAlignment.h"

#include <string>

namespace engine {
class Label;
} // namespace engine

// The label factory of every screen. The font follows the stored interface language, read anew on every call, so
// labels made after a language change take the new font: the system fonts for the languages whose scripts the
// font file lacks, the font file for the rest. The text is shown as given (callers localise it first). Each returns
// a new autoreleased label; a zero box means the label takes the size of its text.
inline constexpr const char* kLabelFontFile = "fonts/Effra_Lt.ttf";
inline constexpr const char* kLabelSystemFont = "Helvetica";
inline constexpr const char* kLabelSystemBoldFont = "Helvetica-Bold";
inline constexpr float kDefaultLabelFontSize = 18.f;
inline constexpr float kBlockLabelFontSize = 14.f;

// Whether labels in the language use the system font rather than the font file.
bool isSystemFontLanguage(int language);

engine::Label* createLanguageFontLabel(const std::string& text, float size = kDefaultLabelFontSize,
                                       const engine::Size& box = engine::Size::ZERO,
                                       engine::TextHAlignment hAlignment = engine::TextHAlignment::LEFT,
                                       engine::TextVAlignment vAlignment = engine::TextVAlignment::TOP);
// Left-aligned in the box.
engine::Label* createLanguageFontLabel(const std::string& text, const engine::Size& box,
                                       engine::TextVAlignment vAlignment, float size = kBlockLabelFontSize);
// Left and top in the box.
engine::Label* createLanguageFontLabel(const std::string& text, const engine::Size& box, float size);

// The title form: the bold system font, or the same font file.
engine::Label* createLanguageFontBoldLabel(const std::string& text, float size,
                                           const engine::Size& box = engine::Size::ZERO,
                                           engine::TextHAlignment hAlignment = engine::TextHAlignment::LEFT,
                                           engine::TextVAlignment vAlignment = engine::TextVAlignment::TOP);
