# Imports the design spreadsheet into a scratch folder and compares every data file with the
# shipped one, both ways: a hand edit of the JSON, or a spreadsheet change that was not
# imported, fails here.
#   cmake -DTOOL=<isleopolis-tools> -DDESIGN=<assets/design> -DOUT=<scratch folder> -P ImportMatchesShipped.cmake
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${TOOL}" import "${DESIGN}/design.fods" --out "${OUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the import of ${DESIGN}/design.fods failed")
endif()
file(GLOB_RECURSE imported RELATIVE "${OUT}" "${OUT}/*.json")
file(GLOB shipped RELATIVE "${DESIGN}" "${DESIGN}/*.json" "${DESIGN}/database/*.json")
list(SORT imported)
list(SORT shipped)
if(NOT imported STREQUAL shipped)
  message(FATAL_ERROR "the import writes [${imported}], the shipped files are [${shipped}]")
endif()
set(differ "")
foreach(name IN LISTS imported)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${name}" "${DESIGN}/${name}"
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differ "${name}")
  endif()
endforeach()
file(REMOVE_RECURSE "${OUT}")
if(differ)
  message(FATAL_ERROR "these shipped files differ from the import of design.fods: ${differ}\n"
                      "run: isleopolis-tools import assets/design/design.fods")
endif()
