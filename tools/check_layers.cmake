# The layers, checked on the sources: Vorlund/Common includes nothing of a later subsystem, the module
# includes only the engine headers that Engine/Engine.h names (or Engine.h itself), no include runs
# against the arrows listed below, and Game/ includes of the module only the class names.
# Run as: cmake -DROOT=<source dir> -P tools/check_layers.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${ROOT}/Engine/Engine.h" _engine_lines REGEX "^#include <Engine/")
set(_engine_headers "Engine/Engine.h")
foreach(_line IN LISTS _engine_lines)
  string(REGEX REPLACE "^#include <([^>]+)>.*" "\\1" _header "${_line}")
  list(APPEND _engine_headers "${_header}")
endforeach()

set(_faults "")
file(GLOB_RECURSE _sources RELATIVE "${ROOT}" "${ROOT}/Vorlund/*.h" "${ROOT}/Vorlund/*.cpp")
foreach(_source IN LISTS _sources)
  file(STRINGS "${ROOT}/${_source}" _includes REGEX "^#include <(Engine|Vorlund)/")
  foreach(_line IN LISTS _includes)
    string(REGEX REPLACE "^#include <([^>]+)>.*" "\\1" _header "${_line}")
    if(_header MATCHES "^Engine/" AND NOT _header IN_LIST _engine_headers)
      list(APPEND _faults "${_source} includes ${_header}, which Engine/Engine.h does not name")
    endif()
    if(_source MATCHES "^Vorlund/Common/" AND _header MATCHES "^Vorlund/" AND NOT _header MATCHES "^Vorlund/Common/")
      list(APPEND _faults "${_source} includes ${_header}, above Common")
    endif()
  endforeach()
endforeach()

# Arrows that run against the layers: a lower subsystem reaches what lies above it through Common or a
# virtual of its own base, never by including it. Each rule is "folder>folder" below Vorlund/.
set(_against_layers "Movers>Logic" "Logic>Enemies/Roster" "Logic>View" "Effects>Movers")
# The include that stands: the test entity's class init loads the render target's GL entry points, as
# its class has it.
set(_against_layers_kept "Vorlund/Logic/TestEntity.cpp>Vorlund/View/RenderTarget.h")
foreach(_source IN LISTS _sources)
  file(STRINGS "${ROOT}/${_source}" _includes REGEX "^#include <Vorlund/")
  foreach(_line IN LISTS _includes)
    string(REGEX REPLACE "^#include <([^>]+)>.*" "\\1" _header "${_line}")
    if("${_source}>${_header}" IN_LIST _against_layers_kept)
      continue()
    endif()
    foreach(_rule IN LISTS _against_layers)
      string(REPLACE ">" ";" _pair "${_rule}")
      list(GET _pair 0 _from)
      list(GET _pair 1 _to)
      if(_source MATCHES "^Vorlund/${_from}/" AND _header MATCHES "^Vorlund/${_to}/")
        list(APPEND _faults "${_source} includes ${_header}: ${_from} is below ${_to}")
      endif()
    endforeach()
  endforeach()
endforeach()

# The host: Game/ includes the engine and, of the module, only the class names (it reaches the module's
# classes through their records, as the engine does); its own headers by their names.
file(GLOB _game_sources RELATIVE "${ROOT}" "${ROOT}/Game/*.h" "${ROOT}/Game/*.cpp")
foreach(_source IN LISTS _game_sources)
  file(STRINGS "${ROOT}/${_source}" _includes REGEX "^#include [<\"]")
  foreach(_line IN LISTS _includes)
    string(REGEX REPLACE "^#include [<\"]([^>\"]+)[>\"].*" "\\1" _header "${_line}")
    if(_line MATCHES "^#include \"" AND (_header MATCHES "/" OR NOT EXISTS "${ROOT}/Game/${_header}"))
      list(APPEND _faults "${_source} includes \"${_header}\", which is no header of Game/")
    elseif(_header MATCHES "^Vorlund/" AND NOT _header STREQUAL "Vorlund/Common/ClassNames.h")
      list(APPEND _faults "${_source} includes ${_header}: of the module, Game/ includes only Vorlund/Common/ClassNames.h")
    endif()
  endforeach()
endforeach()

if(_faults)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "Layers broken:\n  ${_text}")
endif()
