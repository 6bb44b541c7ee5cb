// The program's version, as the title screen shows it and --version prints it.
#pragma once

namespace kt {

constexpr char kVersion[] = "2.00";

}  // namespace kt
