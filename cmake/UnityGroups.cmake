# Batches for the unity build, split by whether a source depends on the scene-object header.
#
# Most edits of the engine's core touch SceneObject.h, and over half of the sources depend on
# it. Batches that mix dependent and independent sources make such an edit recompile nearly
# every batch. Here a configure-time scan of the quoted includes puts the dependent sources of
# each target in batches of their own (larger ones: they share the heavier headers, so a bigger
# batch parses them fewer times), and the rest in batches that such an edit leaves alone.
#
# The scan runs at configure time only. A source that gains or loses the dependency later keeps
# its old batch until the next configure: that costs some rebuild time, never correctness.

set(TL_UNITY_HUB "${PROJECT_SOURCE_DIR}/src/platform/core/SceneObject.h")
set(TL_UNITY_HUB_BATCH_SIZE 48 CACHE STRING "Sources per batch that depend on SceneObject.h")
set(TL_UNITY_BATCH_SIZE 12 CACHE STRING "Sources per batch of the other sources")
set(TL_UNITY_INCLUDE_ROOTS "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")

# Registers a target whose sources the scan batches; tl_unity_assign_groups does the work once
# every target exists.
function(tl_unity_register target)
  if(CMAKE_UNITY_BUILD)
    set_property(GLOBAL APPEND PROPERTY TL_UNITY_TARGETS ${target})
  endif()
endfunction()

# The files that `file` names in quoted includes and that exist beside it or under an include
# root.
function(_tl_unity_includes file out)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  get_filename_component(dir "${file}" DIRECTORY)
  set(found)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" name "${line}")
    foreach(root IN ITEMS "${dir}" ${TL_UNITY_INCLUDE_ROOTS})
      if(EXISTS "${root}/${name}")
        get_filename_component(path "${root}/${name}" ABSOLUTE)
        list(APPEND found "${path}")
        break()
      endif()
    endforeach()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Spreads `sources` of a target over ceil(count / size) batches named <kind>_<n>.
function(_tl_unity_batch target kind sources size)
  list(LENGTH sources count)
  if(count EQUAL 0)
    return()
  endif()
  math(EXPR batches "(${count} + ${size} - 1) / ${size}")
  set(index 0)
  foreach(source IN LISTS sources)
    math(EXPR batch "${index} * ${batches} / ${count}")
    math(EXPR index "${index} + 1")
    set_property(SOURCE "${source}" TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP ${kind}_${batch})
  endforeach()
endfunction()

function(tl_unity_assign_groups)
  get_property(targets GLOBAL PROPERTY TL_UNITY_TARGETS)
  if(NOT targets)
    return()
  endif()

  # Reads every file reachable from the sources once, recording who includes what.
  set(pending)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
      list(APPEND pending "${path}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES pending)
  foreach(file IN LISTS pending)
    set_property(GLOBAL PROPERTY "tl_unity_seen:${file}" 1)
  endforeach()
  while(pending)
    list(POP_FRONT pending file)
    _tl_unity_includes("${file}" included)
    foreach(header IN LISTS included)
      set_property(GLOBAL APPEND PROPERTY "tl_unity_includers:${header}" "${file}")
      get_property(seen GLOBAL PROPERTY "tl_unity_seen:${header}" SET)
      if(NOT seen)
        set_property(GLOBAL PROPERTY "tl_unity_seen:${header}" 1)
        list(APPEND pending "${header}")
      endif()
    endforeach()
  endwhile()

  # Every file that reaches the hub: a walk back from it along the include edges.
  set_property(GLOBAL PROPERTY "tl_unity_dependent:${TL_UNITY_HUB}" 1)
  set(pending "${TL_UNITY_HUB}")
  while(pending)
    list(POP_FRONT pending file)
    get_property(includers GLOBAL PROPERTY "tl_unity_includers:${file}")
    foreach(includer IN LISTS includers)
      get_property(known GLOBAL PROPERTY "tl_unity_dependent:${includer}" SET)
      if(NOT known)
        set_property(GLOBAL PROPERTY "tl_unity_dependent:${includer}" 1)
        list(APPEND pending "${includer}")
      endif()
    endforeach()
  endwhile()

  # Neighbouring files of a folder share the most headers: batches keep the source order, and
  # the sources of each kind spread evenly over as few batches as the size allows.
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(scene_sources)
    set(plain_sources)
    foreach(source IN LISTS sources)
      get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
      if(NOT path MATCHES "\\.(cpp|cc|cxx)$")
        continue()
      endif()
      get_property(dependent GLOBAL PROPERTY "tl_unity_dependent:${path}" SET)
      if(dependent)
        list(APPEND scene_sources "${source}")
      else()
        list(APPEND plain_sources "${source}")
      endif()
    endforeach()
    _tl_unity_batch(${target} scene "${scene_sources}" ${TL_UNITY_HUB_BATCH_SIZE})
    _tl_unity_batch(${target} plain "${plain_sources}" ${TL_UNITY_BATCH_SIZE})
    set_property(TARGET ${target} PROPERTY UNITY_BUILD_MODE GROUP)
  endforeach()
endfunction()
