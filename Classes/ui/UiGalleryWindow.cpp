#include "ui/UiGalleryWindow.h"

#include "ui/GameBaseDataSource.h"
#include "ui/WindowsAHorizontalTableContainer.h"

#include "engine/core/CreateHelper.h"

UiGalleryWindow* UiGalleryWindow::create(int actType, const engine::Vec2& point, Setup setup) {
    return engine::createWith<UiGalleryWindow>([&](UiGalleryWindow& window) {
        window.setup_ = std::move(setup);
        window.maskWanted = window.setup_.mask;
        return window.init(actType, point);
    });
}

bool UiGalleryWindow::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    bool built = false;
    switch (setup_.builder) {
        case NormalWithTitleText:
            built = windowsUniversalInitNormal(actType, setup_.closeButton, !setup_.title.empty(),
                                               setup_.title, false, point);
            break;
        case NormalWithTitleNode: {
            engine::Node* title = setup_.titleNode ? setup_.titleNode() : nullptr;
            built = windowsUniversalInitNormal(actType, setup_.closeButton, title != nullptr, title, point,
                                               false);
            break;
        }
        case Big:
            built = windowsUniversalInitBig(actType, setup_.closeButton, false, point);
            break;
        case New: {
            engine::Node* title = setup_.titleNode ? setup_.titleNode() : nullptr;
            built =
                windowsUniversalInitNew(actType, setup_.closeButton, title != nullptr, title, false, point);
            break;
        }
    }
    return built && (!setup_.content || setup_.content(*this));
}

void UiGalleryWindow::setVerticalDataSource(GameBaseDataSource* source) {
    verticalTableDataSource = source;
}

bool UiGalleryWindow::fillingVerticalTableDataSource() {
    return setup_.fillVertical && setup_.fillVertical(*this);
}

bool UiGalleryWindow::fillingHorizontalTableContainer() {
    return setup_.fillHorizontal && setup_.fillHorizontal(*this);
}

void UiGalleryWindow::touchWindowsVerticalTable(engine::TableView* table, TableBaseData* data) {
    if (setup_.verticalTouched) setup_.verticalTouched(table, data);
}

void UiGalleryWindow::touchWindowsHorizontalTable(engine::ScrollView*, engine::Node* cell) {
    if (setup_.horizontalTouched) setup_.horizontalTouched(cell);
}
