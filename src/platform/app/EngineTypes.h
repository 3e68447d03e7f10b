#pragma once
// The engine's own component types and systems, registered and installed in a fixed order.
namespace tl {

class Engine;
struct AppOptions;

void RegisterEngineTypes();
// The systems every run has besides the preference store (which needs the data folder).
void InstallEngineSystems(Engine& engine, const AppOptions& options);

}  // namespace tl
