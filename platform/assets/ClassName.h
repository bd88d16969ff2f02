#pragma once
// The readable C++ name of a class ("Game::ItemData" rather than a mangled symbol), used by the
// error messages of the asset and record readers.
#include <string>
#include <typeindex>

namespace platform {

std::string ClassNameOf(std::type_index type);

}  // namespace platform
