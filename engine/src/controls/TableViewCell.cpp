#include "engine/controls/TableViewCell.h"

#include "engine/core/CreateHelper.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    return createWith<TableViewCell>([&](TableViewCell& cell) { return cell.init(); });
}

}  // namespace engine
