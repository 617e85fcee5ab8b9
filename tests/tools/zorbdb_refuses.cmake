# The creature-table builder on sources it must refuse: each ends in its own error (exit 1)
# with no table written, never in a crash. cmake -DZORBDB=<zorbdb> -DWORK=<dir> -P this file.
if(NOT ZORBDB OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DZORBDB=<zorbdb> -DWORK=<dir> -P zorbdb_refuses.cmake")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Nesting deeper than the JSON library goes: it throws instead of failing.
string(REPEAT "[" 5000 open)
string(REPEAT "]" 5000 close)
file(WRITE "${WORK}/nested.json" "{\"creatures\": ${open}${close}}")
file(WRITE "${WORK}/torn.json" "{\"creatures\": [")

foreach(source nested torn)
  execute_process(
    COMMAND "${ZORBDB}" "${WORK}/${source}.json" "${WORK}/${source}.db"
    RESULT_VARIABLE rc
    ERROR_VARIABLE err
    TIMEOUT 60)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "${source}: zorbdb ended with '${rc}', not its error:\n${err}")
  endif()
  if(EXISTS "${WORK}/${source}.db")
    message(FATAL_ERROR "${source}: a table was written")
  endif()
endforeach()
