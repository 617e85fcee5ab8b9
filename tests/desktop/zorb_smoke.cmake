# The program as a player or a tool starts it: `zorb --headless --run-for 1 --screenshot s.png
# --report r.json` in an empty folder must exit 0 and leave a 640 x 960 PNG and a report with
# the keys later tools read. Run by CTest: cmake -DZORB=<program> -DWORK=<folder> -P this file.
if(NOT ZORB OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DZORB=<zorb> -DWORK=<dir> -P zorb_smoke.cmake")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# The default data directory, kept inside the test's folder.
set(ENV{XDG_DATA_HOME} "${WORK}/xdg")

execute_process(
  COMMAND "${ZORB}" --headless --run-for 1 --screenshot s.png --report r.json
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE rc
  ERROR_VARIABLE err
  TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zorb exited with ${rc}:\n${err}")
endif()

# PNG: 8-byte signature, then the IHDR chunk: length, "IHDR", width, height (big-endian).
if(NOT EXISTS "${WORK}/s.png")
  message(FATAL_ERROR "no screenshot written")
endif()
file(READ "${WORK}/s.png" head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 signature)
string(SUBSTRING "${head}" 24 8 chunk)
string(SUBSTRING "${head}" 32 8 width_hex)
string(SUBSTRING "${head}" 40 8 height_hex)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT chunk STREQUAL "49484452")
  message(FATAL_ERROR "s.png is not a PNG (starts ${head})")
endif()
math(EXPR width "0x${width_hex}")
math(EXPR height "0x${height_hex}")
if(NOT width EQUAL 640 OR NOT height EQUAL 960)
  message(FATAL_ERROR "s.png is ${width} x ${height}, expected 640 x 960")
endif()

if(NOT EXISTS "${WORK}/r.json")
  message(FATAL_ERROR "no report written")
endif()
file(READ "${WORK}/r.json" report)
foreach(key scene panels frames gameSeconds wallSeconds sounds music http purchases wheel)
  string(JSON type ERROR_VARIABLE missing TYPE "${report}" ${key})
  if(missing)
    message(FATAL_ERROR "report lacks \"${key}\":\n${report}")
  endif()
  set(type_${key} ${type})
endforeach()
foreach(expect "panels:ARRAY" "http:ARRAY" "sounds:OBJECT" "frames:NUMBER" "gameSeconds:NUMBER"
               "wallSeconds:NUMBER" "purchases:OBJECT" "wheel:OBJECT")
  string(REPLACE ":" ";" pair "${expect}")
  list(GET pair 0 key)
  list(GET pair 1 want)
  if(NOT type_${key} STREQUAL want)
    message(FATAL_ERROR "report \"${key}\" is ${type_${key}}, expected ${want}")
  endif()
endforeach()
if(NOT type_scene MATCHES "^(STRING|NULL)$" OR NOT type_music MATCHES "^(STRING|NULL)$")
  message(FATAL_ERROR "report \"scene\"/\"music\" must be a string or null:\n${report}")
endif()
string(JSON frames GET "${report}" frames)
if(NOT frames EQUAL 60)
  message(FATAL_ERROR "1 s at 60 frames a second stepped ${frames} frames")
endif()
message(STATUS "zorb smoke run: ${width} x ${height} screenshot, ${frames} frames")
