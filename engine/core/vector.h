// The engine's three vector types in one include.
#pragma once

#include "engine/core/vector2.h"
#include "engine/core/vector2i.h"
#include "engine/core/vector3.h"
