#pragma once

#include <string>

#include "engine/core/Layer.h"

// A whole number drawn as one digit picture per decimal digit, left to right ("OrangeNum_%d.png",
// at scale 0.8): the scale game's stake and the amount of its result screen. The digits are the
// layer's children with tags 0, 1, ... from the left; the layer is as large as they are and is
// placed by its anchor point (its centre unless the caller moves it).
class GoldLabelLayer : public engine::Layer {
public:
    static GoldLabelLayer* create(int number);

    bool initWithNumber(int number);
    // Replaces the digits; a negative number shows 0.
    void SetNumber(int number);
    int getNumber() const { return number_; }

protected:
    friend class engine::CreateAccess;
    GoldLabelLayer() = default;
    bool initWithFormat(const char* frameFormat, float scale, int number);

private:
    std::string frameFormat_;
    int number_ = 0;
};
