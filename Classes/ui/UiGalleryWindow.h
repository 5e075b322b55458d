#pragma once

#include <functional>
#include <string>

#include "ui/WindowsA.h"

class GameBaseDataSource;
class WindowsAHorizontalTableContainer;

// The window of the UI gallery: one builder, its content and tables given by functions, so each
// exhibit is a few lines in UiGallery.
class UiGalleryWindow : public WindowsA {
public:
    enum Builder { NormalWithTitleText, NormalWithTitleNode, Big, New };
    struct Setup {
        Builder builder = NormalWithTitleText;
        std::string title;                         // NormalWithTitleText
        // Called once during init, and its result is passed straight to the builder.
        std::function<engine::Node*()> titleNode;  // NormalWithTitleNode, New
        bool closeButton = true;
        bool mask = true;
        // Returning false from this abandons the whole window, so an exhibit with optional parts
        // should still return true.
        std::function<bool(UiGalleryWindow&)> content;
        std::function<bool(UiGalleryWindow&)> fillVertical;
        std::function<bool(UiGalleryWindow&)> fillHorizontal;
        std::function<void(engine::TableView*, TableBaseData*)> verticalTouched;
        std::function<void(engine::Node*)> horizontalTouched;
    };

    static UiGalleryWindow* create(int actType, const engine::Vec2& point, Setup setup);
    bool init(int actType, const engine::Vec2& point) override;

    bool fillingVerticalTableDataSource() override;
    bool fillingHorizontalTableContainer() override;
    void touchWindowsVerticalTable(engine::TableView* table, TableBaseData* data) override;
    void touchWindowsHorizontalTable(engine::ScrollView* view, engine::Node* cell) override;

    // What the content functions fill.
    void setVerticalDataSource(GameBaseDataSource* source);
    void setHorizontalContainer(WindowsAHorizontalTableContainer* container) {
        horizontalTableContainer = container;
    }
    const engine::Vec2& getOpeningPoint() const { return openingPoint; }

protected:
    friend class engine::CreateAccess;
    UiGalleryWindow() = default;
    Setup setup_;
};
