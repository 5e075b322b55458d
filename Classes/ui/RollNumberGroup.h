#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "ui/RollNumber.h"

class GameLayerBase;
namespace engine {
class SpriteBatchNode;
}

// A row of RollNumber digits showing an unsigned value, units on the right, leading zeros hidden
// (0 shows as one 0). The digits sit in a sprite batch that is added to the father layer at z 2110,
// tag 7; position, visibility, z-order and scale are the batch's.
class RollNumberGroup : public engine::Ref {
public:
    static constexpr int kBatchZOrder = 2110;
    static constexpr int kBatchTag = 7;
    static constexpr unsigned kNothingShown = 1410065407u;  // 9999999999 cut to 32 bits

    // Null when `father` is null.
    static RollNumberGroup* createWithFatherLayer(GameLayerBase* father, int digitCount);
    bool initWithFatherLayer(GameLayerBase* father, int digitCount);

    // Scrolls the digits that change towards `value` (up when it grew); nothing when it is shown.
    void setValue(unsigned value);
    unsigned getValue() const { return value_; }

    void setPosition(const engine::Vec2& position);
    engine::Vec2 getRollNumberGroupPosition() const;
    engine::Size getRollNumberGroupContentSize() const;
    void setVisible(bool visible);
    int getZorder() const;
    void setZorder(int zOrder);
    void setScaleX(float scale);
    void setScaleY(float scale);
    void setScale(float scaleX, float scaleY);
    void setScale(float scale);

    GameLayerBase* getFatherLayer() const { return father_; }
    void setFatherLayer(GameLayerBase* father) { father_ = father; }
    engine::SpriteBatchNode* getBatchNode() const { return batch_.get(); }
    void setBatchNode(engine::SpriteBatchNode* batch);
    const std::vector<engine::RefPtr<RollNumber>>& getRollNumberArray() const { return digits_; }
    void setRollNumberArray(const std::vector<engine::RefPtr<RollNumber>>& digits) { digits_ = digits; }
    int getDigitCount() const { return static_cast<int>(digits_.size()); }

    ~RollNumberGroup() override;

private:
    friend class engine::CreateAccess;
    RollNumberGroup() = default;

    GameLayerBase* father_ = nullptr;  // not retained: the father owns the batch
    engine::RefPtr<engine::SpriteBatchNode> batch_;
    std::vector<engine::RefPtr<RollNumber>> digits_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float scale_ = 1.0f;
    unsigned value_ = kNothingShown;
};
