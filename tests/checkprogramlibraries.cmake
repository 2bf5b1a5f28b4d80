# Keeps the program's start free of the libraries only some windows need: the PDF library (poppler)
# is loaded with the PDF module when an item sheet is first opened and libcurl by the first FTP
# client, so the program's executable must not name them among the libraries it needs.
# Run by CTest as: cmake -DPROGRAM=<tarvonel> -DOBJDUMP=<objdump> -P checkprogramlibraries.cmake

cmake_minimum_required(VERSION 3.21)

if(NOT PROGRAM OR NOT OBJDUMP)
  message(FATAL_ERROR "PROGRAM and OBJDUMP must be set")
endif()
execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE _headers RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "NEEDED +[^\n]+" _needed "${_headers}")
if(NOT _needed)
  message(FATAL_ERROR "${PROGRAM} names no libraries: not the program?")
endif()
set(_faults "")
foreach(_line IN LISTS _needed)
  if(_line MATCHES "poppler|libcurl")
    string(APPEND _faults "  ${_line}\n")
  endif()
endforeach()
if(_faults)
  message(FATAL_ERROR "The program loads at start what only the PDF module or the FTP client needs:\n${_faults}")
endif()
message(STATUS "The program starts without the PDF library and libcurl")
