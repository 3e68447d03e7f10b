#pragma once

namespace tl {

// Registers the navigation components and enums with the data layer.
void RegisterNavigationTypes();

}  // namespace tl
