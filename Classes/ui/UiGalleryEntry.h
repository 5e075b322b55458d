#pragma once

#include <string>

#include "ui/TableBaseData.h"

// A row of the gallery's vertical table: an icon, a line of text and a reward, like the daily
// missions; in a grid of tall cells, a shop card with its price.
class UiGalleryEntry : public TableBaseData {
public:
    static UiGalleryEntry* create(const std::string& icon, const std::string& text, int reward);
    engine::Node* getItem(const engine::Size& cellSize) override;
    const std::string& getText() const { return text_; }

protected:
    friend class engine::CreateAccess;
    UiGalleryEntry() = default;
    // Cells taller than wide show the entry as a card (a shop item).
    engine::Node* cardItem(const engine::Size& cellSize);
    std::string icon_;
    std::string text_;
    int reward_ = 0;
};
