# The tutorial battle played headless by the program itself: tutorial.zscript on an empty data
# folder must end in the hub with the tutorial battle saved as done (Teaching 2).
# Run by CTest: cmake -DZORB=<program> -DSCRIPT=<tutorial.zscript> -DWORK=<folder> -P this file.
if(NOT ZORB OR NOT SCRIPT OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DZORB=<zorb> -DSCRIPT=<script> -DWORK=<dir> -P zorb_tutorial.cmake")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ENV{XDG_DATA_HOME} "${WORK}/xdg")

execute_process(
  COMMAND "${ZORB}" --headless --data-dir "${WORK}/data" --seed 1 --clock 1772625600
          --script "${SCRIPT}" --report r.json
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE rc
  ERROR_VARIABLE err
  TIMEOUT 300)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zorb exited with ${rc}:\n${err}")
endif()
if(NOT EXISTS "${WORK}/r.json")
  message(FATAL_ERROR "no report written")
endif()
file(READ "${WORK}/r.json" report)
string(JSON scene ERROR_VARIABLE e1 GET "${report}" scene)
string(JSON teaching ERROR_VARIABLE e2 GET "${report}" profile Teaching)
string(JSON mode ERROR_VARIABLE e3 GET "${report}" profile teachMode)
if(e1 OR e2 OR e3)
  message(FATAL_ERROR "the report lacks the scene or the profile:\n${report}")
endif()
if(NOT scene STREQUAL "PropsMenu" OR NOT teaching EQUAL 2 OR NOT mode EQUAL 0)
  message(FATAL_ERROR "the tutorial ended in ${scene} with Teaching ${teaching}, teachMode ${mode}")
endif()
message(STATUS "tutorial script: hub reached, Teaching ${teaching}")
