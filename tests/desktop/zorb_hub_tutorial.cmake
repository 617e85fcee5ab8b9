# The whole tutorial played headless by a script of touches: hub_tutorial.zscript on an empty
# data folder must end with the tutorial over in the save (Teaching 7), a summoned and a
# captured pet owned, and the captured one in the team.
# Run by CTest: cmake -DZORB=<program> -DSCRIPT=<hub_tutorial.zscript> -DWORK=<folder> -P this file.
if(NOT ZORB OR NOT SCRIPT OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DZORB=<zorb> -DSCRIPT=<script> -DWORK=<dir> -P zorb_hub_tutorial.cmake")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ENV{XDG_DATA_HOME} "${WORK}/xdg")

function(run_zorb report)
  execute_process(
    COMMAND "${ZORB}" --headless --data-dir "${WORK}/data" --seed 1 --clock 1772625600 ${ARGN}
            --report ${report}
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE rc
    ERROR_VARIABLE err
    TIMEOUT 300)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "zorb exited with ${rc}:\n${err}")
  endif()
endfunction()

run_zorb(r.json --script "${SCRIPT}")
file(READ "${WORK}/r.json" report)
string(JSON scene ERROR_VARIABLE e1 GET "${report}" scene)
string(JSON window ERROR_VARIABLE e2 TYPE "${report}" tutorial window)
string(JSON lead ERROR_VARIABLE e3 GET "${report}" profile Prt0ID)
string(JSON owned ERROR_VARIABLE e4 LENGTH "${report}" pets)
if(e1 OR e2 OR e3 OR e4)
  message(FATAL_ERROR "the report lacks the scene, the tutorial, the team or the pets:\n${report}")
endif()
if(NOT scene STREQUAL "PropsMenu" OR NOT window STREQUAL "NULL")
  message(FATAL_ERROR "the run ended in ${scene} with the guide's window ${window}")
endif()
if(owned LESS 2)
  message(FATAL_ERROR "${owned} pet(s) owned; the summoned and the captured one were expected")
endif()
math(EXPR last "${owned} - 1")
string(JSON captured GET "${report}" pets ${last} PrtID)
if(NOT lead EQUAL captured)
  message(FATAL_ERROR "the team is led by ${lead}, not by the captured pet ${captured}")
endif()

# What the save holds: a second launch loads it (the start button) and reports the profile.
file(WRITE "${WORK}/start.zscript" "0.5 tap 160 270\n3 quit\n")
run_zorb(r2.json --script "${WORK}/start.zscript")
file(READ "${WORK}/r2.json" again)
string(JSON teaching GET "${again}" profile Teaching)
string(JSON lead2 GET "${again}" profile Prt0ID)
if(NOT teaching EQUAL 7 OR NOT lead2 EQUAL captured)
  message(FATAL_ERROR "the save holds Teaching ${teaching} and team lead ${lead2}")
endif()
message(STATUS "hub tutorial script: Teaching 7 saved, ${owned} pets, the captured ${captured} leads")
