#pragma once

namespace engine {

/// Common base of the touch delegate kinds (a virtual base, so one object can be both kinds).
/// A delegate forgets itself from every touch dispatcher when destroyed.
class TouchDelegate {
public:
    TouchDelegate() = default;
    TouchDelegate(const TouchDelegate&) = default;
    TouchDelegate& operator=(const TouchDelegate&) = default;
    virtual ~TouchDelegate();
};

}  // namespace engine
