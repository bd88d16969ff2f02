#pragma once
// Start-up work that comes before the first scene: every layer registers its asset kinds, so a
// data file may name any of them by its "type".
namespace vorlen::scenes {

void RegisterAssetTypes();

}  // namespace vorlen::scenes
