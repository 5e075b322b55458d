#pragma once

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <string>

namespace respack {

// The zombie figures of the game, drawn from their descriptions in assets/art/art.json. A figure is
// laid out in "units": 100 units from the top of a normal zombie's head to its soles, x = 0 at the
// body's centre line, facing left (the walk armatures mirror it for the other way).
class ZombieFigure {
public:
    enum class Part { BackArm, BackLeg, Body, FrontLeg, Head, FrontArm, Prop, Count };

    explicit ZombieFigure(const nlohmann::json& description);

    // Draws one part with the walk phase (0..1 over a stride) at its rest place in units.
    void drawPart(cairo_t* cr, Part part, double phase) const;
    // Draws the whole figure.
    void draw(cairo_t* cr, double phase) const;

    // The box (in units) that holds the whole figure, and the one of its head.
    void bounds(double& x, double& y, double& w, double& h) const;
    void headBounds(double& x, double& y, double& w, double& h) const;
    // The point a part turns about (in units): hip for legs, shoulder for arms, neck for the head.
    void pivot(Part part, double& x, double& y) const;
    double scale() const { return scale_; }
    const std::string& shape() const { return shape_; }
    bool hasPart(Part part) const;

private:
    void drawHead(cairo_t* cr) const;
    void drawFace(cairo_t* cr, double cx, double cy, double r) const;
    void drawHat(cairo_t* cr, double cx, double cy, double r) const;
    void drawBody(cairo_t* cr) const;
    void drawArm(cairo_t* cr, bool front, double phase) const;
    void drawLeg(cairo_t* cr, bool front, double phase) const;
    void drawProp(cairo_t* cr, double phase) const;
    void drawCar(cairo_t* cr, double phase) const;
    void drawBird(cairo_t* cr, double phase) const;

    nlohmann::json d_;
    std::string shape_, head_, hat_;
    double scale_ = 1, width_ = 1, headScale_ = 1;
    double headY_ = 22, shoulderY_ = 40, hipY_ = 64;
};

}  // namespace respack
