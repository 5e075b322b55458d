#pragma once
// MenuItemImage: a MenuItemSprite made from picture files (through the texture cache) or, with the
// FrameName functions, from sprite-frame names.

#include <string>

#include "engine/controls/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
public:
    /// Null (logged) when the normal picture fails to load; empty names mean "none".
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile = "", Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback);
    static MenuItemImage* createWithFrameNames(const std::string& normalFrame,
                                               const std::string& selectedFrame,
                                               const std::string& disabledFrame, Callback callback);

    void setNormalSpriteFrameName(const std::string& frameName);
    void setSelectedSpriteFrameName(const std::string& frameName);
    void setDisabledSpriteFrameName(const std::string& frameName);

protected:
    friend class CreateAccess;
    MenuItemImage() = default;
};

}  // namespace engine
