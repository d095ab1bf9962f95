#pragma once

#include "engine/backend/Font.h"
#include "engine/backend/SystemFontResolver.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace engine {

// Open fonts by face and pixel size. Fonts stay open for the life of the process (the app uses a handful of faces
// and sizes), so a pointer handed out stays valid.
class FontCache {
public:
    static FontCache* getInstance();

    // Null when the face cannot be opened; a failure is remembered and not retried.
    Font* getFont(const FontFace& face, int pixelSize);

private:
    FontCache() = default;

    std::map<std::tuple<std::string, int, int>, std::unique_ptr<Font>> _fonts;
};

} // namespace engine
