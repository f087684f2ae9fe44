#pragma once
// A click on a header check box brings the export engine's options in line with the settings.
// The Station gains ApplyHeaderOptions with the export engine; until then the click only changes
// the settings (the engine is synchronised again before every hand-off anyway).
namespace zemat::app {

template <typename StationType>
void SyncHeaderOptions(StationType& station) {
  if constexpr (requires { station.ApplyHeaderOptions(); }) station.ApplyHeaderOptions();
}

}  // namespace zemat::app
