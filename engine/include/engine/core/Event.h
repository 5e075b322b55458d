#pragma once

namespace engine {

/// The event that accompanies a touch callback (no payload; kept for the delegate signatures).
class Event {
public:
    enum class Type { TouchBegan, TouchMoved, TouchEnded, TouchCancelled };
    explicit Event(Type type = Type::TouchBegan) : type_(type) {}
    Type getType() const { return type_; }

private:
    Type type_;
};

}  // namespace engine
