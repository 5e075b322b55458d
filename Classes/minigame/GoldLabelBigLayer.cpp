#include "minigame/GoldLabelBigLayer.h"

#include "engine/core/CreateHelper.h"

GoldLabelBigLayer* GoldLabelBigLayer::create(int number) {
    return engine::createWith<GoldLabelBigLayer>(
        [&](GoldLabelBigLayer& label) { return label.initWithNumber(number); });
}

bool GoldLabelBigLayer::initWithNumber(int number) {
    return initWithFormat("BigNum_%d.png", 1.0f, number);
}
