# Keeps the layers of src/ pointing one way: a folder includes only the folders beneath it.
# Run by CTest as: cmake -DSOURCE_DIR=<repository>/src -P checklayers.cmake
# Every include of a folder that is not allowed is listed with its file and line; any fails the test.

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# folder -> the folders above it that its files must not include
set(_forbidden_platform "shared;app;orders;pricing;exchange;customers;schema")
set(_forbidden_shared "app;orders;pricing;exchange;customers")
set(_forbidden_orders "app")

set(_faults "")
foreach(_folder platform shared orders)
  string(JOIN "|" _alternatives ${_forbidden_${_folder}})
  set(_pattern "^[ \t]*#[ \t]*include[ \t]*[\"<](${_alternatives})/")
  file(GLOB_RECURSE _files "${SOURCE_DIR}/${_folder}/*.h" "${SOURCE_DIR}/${_folder}/*.cpp")
  foreach(_file IN LISTS _files)
    file(STRINGS "${_file}" _lines)
    set(_number 0)
    foreach(_line IN LISTS _lines)
      math(EXPR _number "${_number} + 1")
      if(_line MATCHES "${_pattern}")
        file(RELATIVE_PATH _relative "${SOURCE_DIR}" "${_file}")
        string(APPEND _faults "  ${_relative}:${_number}: ${_line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_faults)
  message(FATAL_ERROR "Includes that point up a layer (platform < shared < the subsystems; orders does not include app):\n${_faults}")
endif()
message(STATUS "Every include points down a layer")
