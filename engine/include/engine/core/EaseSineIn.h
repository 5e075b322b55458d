#pragma once
// EaseSineIn is one row of the ease table; see ActionEase.h.
#include "engine/core/ActionEase.h"
