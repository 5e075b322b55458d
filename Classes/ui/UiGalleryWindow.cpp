#include "ui/UiGalleryWindow.h"

#include "ui/GameBaseDataSource.h"
#include "ui/WindowsAHorizontalTableContainer.h"

#include "engine/core/CreateHelper.h"

UiGalleryWindow* UiGalleryWindow::create(int actType, const engine::Vec2& point, Spec spec) {
    return engine::createWith<UiGalleryWindow>([&](UiGalleryWindow& window) {
        window.spec_ = std::move(spec);
        window.maskWanted = window.spec_.mask;
        return window.init(actType, point);
    });
}

bool UiGalleryWindow::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    bool built = false;
    switch (spec_.builder) {
        case NormalWithTitleText:
            built = windowsUniversalInitNormal(actType, spec_.closeButton, !spec_.title.empty(), spec_.title,
                                               false, point);
            break;
        case NormalWithTitleNode: {
            engine::Node* title = spec_.titleNode ? spec_.titleNode() : nullptr;
            built =
                windowsUniversalInitNormal(actType, spec_.closeButton, title != nullptr, title, point, false);
            break;
        }
        case Big:
            built = windowsUniversalInitBig(actType, spec_.closeButton, false, point);
            break;
        case New: {
            engine::Node* title = spec_.titleNode ? spec_.titleNode() : nullptr;
            built =
                windowsUniversalInitNew(actType, spec_.closeButton, title != nullptr, title, false, point);
            break;
        }
    }
    return built && (!spec_.content || spec_.content(*this));
}

void UiGalleryWindow::setVerticalDataSource(GameBaseDataSource* source) {
    verticalTableDataSource = source;
}

bool UiGalleryWindow::fillingVerticalTableDataSource() {
    return spec_.fillVertical && spec_.fillVertical(*this);
}

bool UiGalleryWindow::fillingHorizontalTableContainer() {
    return spec_.fillHorizontal && spec_.fillHorizontal(*this);
}

void UiGalleryWindow::touchWindowsVerticalTable(engine::TableView* table, TableBaseData* data) {
    if (spec_.verticalTouched) spec_.verticalTouched(table, data);
}

void UiGalleryWindow::touchWindowsHorizontalTable(engine::ScrollView*, engine::Node* cell) {
    if (spec_.horizontalTouched) spec_.horizontalTouched(cell);
}
