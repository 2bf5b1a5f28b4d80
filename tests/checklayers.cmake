# Keeps the layers of src/ pointing one way. Every folder of src/ has a row below naming the
# folders its files may include; an include of any other folder, or a folder with no row, fails
# the test with its file and line.
# Run by CTest as: cmake -DSOURCE_DIR=<repository>/src -P checklayers.cmake
#
# A folder here is a subsystem's core (platform, shared, pricing, ...) or its windows
# (platform/ui, shared/windows, pricing/windows, ...); platform's db/, files/, net/, serial/ and
# reports/ belong to platform. From the bottom up: platform < shared < pricing < orders <
# customers < exchange < app; a subsystem's windows sit on its core, platform/ui and
# shared/windows. The main menu (app/windows) opens every other window; schema (the sample
# installation) builds databases as the start-up leaves them. SQLite's C API (<sqlite3.h>) is
# included only inside platform/db.

cmake_minimum_required(VERSION 3.21)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(_core platform shared pricing orders customers exchange app)
set(_ui platform/ui shared/windows)

set(_allowed_platform "platform")
set(_allowed_platform/ui "platform;platform/ui")
set(_allowed_shared "platform;shared")
set(_allowed_shared/windows "platform;platform/ui;shared;shared/windows")
set(_allowed_pricing "platform;shared;pricing")
set(_allowed_orders "platform;shared;pricing;orders")
set(_allowed_customers "platform;shared;pricing;orders;customers")
set(_allowed_exchange "platform;shared;pricing;orders;customers;exchange")
set(_allowed_app "${_core}")
foreach(_subsystem pricing orders customers exchange app)
  set(_allowed_${_subsystem}/windows "${_allowed_${_subsystem}};${_ui};${_subsystem}/windows")
endforeach()
list(APPEND _allowed_app/windows orders/windows customers/windows exchange/windows pricing/windows)
set(_allowed_schema "platform;shared;schema")

# The folder a path below src/ (a file's or an include's) belongs to.
function(_layer_of _path _out)
  string(REGEX MATCH "^[^/]+" _top "${_path}")
  if(_path MATCHES "^(platform/ui|[^/]+/windows)/")
    set(_top "${CMAKE_MATCH_1}")
  endif()
  set(${_out} "${_top}" PARENT_SCOPE)
endfunction()

set(_faults "")
file(GLOB_RECURSE _files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(_relative IN LISTS _files)
  if(NOT _relative MATCHES "/")
    continue()  # main.cpp starts the main menu
  endif()
  _layer_of("${_relative}" _from)
  if(NOT DEFINED _allowed_${_from})
    string(APPEND _faults "  ${_relative}: the folder ${_from} has no row in the table of layers\n")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${_relative}" _lines)
  set(_number 0)
  foreach(_line IN LISTS _lines)
    math(EXPR _number "${_number} + 1")
    if(_line MATCHES "^[ \t]*#[ \t]*include[ \t]*<sqlite3.h>" AND NOT _relative MATCHES "^platform/db/")
      string(APPEND _faults "  ${_relative}:${_number}: ${_line}  (SQLite's C API stays inside platform/db)\n")
    endif()
    if(NOT _line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([a-z0-9_]+/[^\"]*)\"")
      continue()
    endif()
    set(_target "${CMAKE_MATCH_1}")
    if(NOT EXISTS "${SOURCE_DIR}/${_target}")
      continue()  # not one of ours (a generated or test header)
    endif()
    _layer_of("${_target}" _to)
    if("${_to}" IN_LIST _allowed_${_from})
      continue()
    endif()
    string(APPEND _faults "  ${_relative}:${_number}: ${_line}  (${_from} may not include ${_to})\n")
  endforeach()
endforeach()

if(_faults)
  message(FATAL_ERROR "Includes that break the layers of src/:\n${_faults}")
endif()
message(STATUS "Every include keeps to the layers")
