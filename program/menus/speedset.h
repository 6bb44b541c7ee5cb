// The speed and interval questions. Returns where to continue when the pupil chose to go
// back to the title; nothing when both were answered.
#pragma once

#include <optional>

#include "program/program.h"

namespace kt {

std::optional<Continue> SPEEDSET(Program& p);

}  // namespace kt
