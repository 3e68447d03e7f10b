# Third-party libraries, wrapped as imported targets so that only src/platform links them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)

find_package(SDL2 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(OpenAL REQUIRED)

# Bullet has no imported target in module mode.
find_package(Bullet REQUIRED)
add_library(tl_bullet INTERFACE)
target_include_directories(tl_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(tl_bullet INTERFACE ${BULLET_LIBRARIES})

# Recast ships neither a CMake nor a pkg-config file.
add_library(tl_recast INTERFACE)
target_include_directories(tl_recast SYSTEM INTERFACE /usr/include/recastnavigation)
target_link_libraries(tl_recast INTERFACE DetourCrowd Detour Recast)

add_library(tl_openal INTERFACE)
target_include_directories(tl_openal SYSTEM INTERFACE ${OPENAL_INCLUDE_DIR})
target_link_libraries(tl_openal INTERFACE ${OPENAL_LIBRARY})

if(TL_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(TL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
