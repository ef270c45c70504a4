# A VST3 host looks up three entry points in the bundle's library and nothing else. Anything
# more that the library exports (our own signal code, template instances of the standard
# library) can bind to another module's copy of the same name in the host's process, and
# GNU-unique symbols keep the library from ever being unloaded.
#   cmake -DNM=nm -DLIBRARY=path/to/Sinewhorl.so -P ExportedSymbols.cmake
set(entry_points GetPluginFactory ModuleEntry ModuleExit)

execute_process(
  COMMAND ${NM} --dynamic --defined-only --portability ${LIBRARY}
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()

# Each line of the portable format is "name type [value size]"; names never hold spaces.
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(exported "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^[^ ]+" name "${line}")
  list(APPEND exported "${name}")
endforeach()

set(unexpected ${exported})
list(REMOVE_ITEM unexpected ${entry_points})
set(missing ${entry_points})
list(REMOVE_ITEM missing ${exported})

list(LENGTH exported count)
if(unexpected OR missing)
  list(JOIN unexpected "\n  " unexpected_text)
  list(JOIN missing " " missing_text)
  message(FATAL_ERROR "${count} exported symbols\nmissing: ${missing_text}\nunexpected:\n  ${unexpected_text}")
endif()
message(STATUS "exports exactly: ${exported}")
