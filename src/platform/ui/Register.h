#pragma once
namespace tl {

// Registers the camera and interface component types and their enums, in a fixed order.
void RegisterViewTypes();

}  // namespace tl
