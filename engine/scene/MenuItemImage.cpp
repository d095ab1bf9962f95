/*
 * Turns file names into sprites and passes them to MenuItemSprite, which does the switching
 * between pictures.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// Null leaves the slot empty, so the item falls back to its normal picture in that state.
Node* spriteOrNone(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}

} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const Callback& callback) {
    // The empty name becomes a null disabled picture.
    return create(normalFile, selectedFile, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const Callback& callback) {
    return initOrDelete(new MenuItemImage(), [&](MenuItemImage* item) {
        return item->initWithNormalImage(normalFile, selectedFile, disabledFile, callback);
    });
}

// A missing normal picture still gives an item (an empty sprite of size 0), as a missing sprite does elsewhere.
bool MenuItemImage::initWithNormalImage(const std::string& normalFile, const std::string& selectedFile,
                                        const std::string& disabledFile, const Callback& callback) {
    // Created even for an empty name, unlike the other two, because initWithNormalSprite fails on
    // a null normal picture.
    Node* normal = Sprite::create(normalFile);
    return initWithNormalSprite(normal, spriteOrNone(selectedFile), spriteOrNone(disabledFile), callback);
}

} // namespace engine
