#pragma once

#include "engine/scene/MenuItemSprite.h"

#include <string>

namespace engine {

// A picture item made from files: sprites of the normal, selected and (optional) disabled pictures, looked up
// through the resolution folders. An empty file name means no such picture. Tint the pictures one by one through
// getNormalImage() and getSelectedImage().
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const Callback& callback);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, const Callback& callback);
    virtual bool initWithNormalImage(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const Callback& callback);

protected:
    MenuItemImage() = default;
};

} // namespace engine
