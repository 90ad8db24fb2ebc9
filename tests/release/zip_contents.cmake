# cmake -DZIP=tarnwick-x.y.z.zip -P zip_contents.cmake
cmake_minimum_required(VERSION 3.25)
# The zip must hold the window, its service program and its updater side by side, and nothing else.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${ZIP} OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot list ${ZIP}")
endif()
string(REPLACE "\n" ";" entries "${listing}")
list(REMOVE_ITEM entries "")
list(SORT entries)
if(NOT entries STREQUAL "tarnsvc.exe;tarnupd.exe;tarnwick.exe")
  message(FATAL_ERROR "${ZIP} holds [${entries}], not tarnsvc.exe, tarnupd.exe and tarnwick.exe")
endif()
