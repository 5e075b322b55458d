#pragma once

#include "engine/core/ActionEase.h"

namespace engine {

/// 1 - cos(t pi / 2).
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseSineIn* clone() const override;
    ActionEase* reverse() const override;
};

}  // namespace engine
