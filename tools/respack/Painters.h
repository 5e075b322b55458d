#pragma once

#include <cairo.h>

#include <map>
#include <string>
#include <vector>

#include "respack/ArtCatalog.h"

namespace respack {

// A drawing routine: paints one frame of frame.width x frame.height on a cleared context.
using Painter = void (*)(cairo_t* cr, const FrameSpec& frame, const ArtCatalog& catalog);
using PainterTable = std::map<std::string, Painter>;

// Every painter by name, as the recipes refer to them.
const PainterTable& painters();

// Draws a frame into a new ARGB surface (caller destroys). Null with a message when the painter is
// unknown.
cairo_surface_t* renderFrame(const FrameSpec& frame, const ArtCatalog& catalog, std::string& error);

// Registration of the painter families, one per source file.
void registerUiPainters(PainterTable& table);
void registerNumberPainters(PainterTable& table);
void registerZombiePainters(PainterTable& table);
void registerPlantPainters(PainterTable& table);
void registerEffectPainters(PainterTable& table);
void registerScenePainters(PainterTable& table);

// Small helpers shared by the painter files.
double param(const FrameSpec& f, const char* key, double fallback);
std::string param(const FrameSpec& f, const char* key, const char* fallback);

}  // namespace respack
