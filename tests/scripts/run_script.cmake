cmake_minimum_required(VERSION 3.22)
# Runs the game on one script in a fresh folder and checks how the run ended (see
# CMakeLists.txt in this folder for the arguments).
file(REMOVE_RECURSE "${RUN_DIR}")
file(MAKE_DIRECTORY "${RUN_DIR}")
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_RENDER_DRIVER} software)
set(ENV{SDL_AUDIODRIVER} dummy)
# A new player's first start speaks the user's language; scripts read the English texts unless
# they say otherwise (LOCALE).
if(NOT LOCALE)
  set(LOCALE en)
endif()
set(ENV{LANGUAGE} ${LOCALE})

# Stored settings to start from (tutorials already seen, volumes).
if(SETTINGS)
  file(MAKE_DIRECTORY "${RUN_DIR}/data")
  configure_file("${SETTINGS}" "${RUN_DIR}/data/settings.json" COPYONLY)
endif()

# A player record to start from.
if(SAVE)
  execute_process(
    COMMAND "${FLIPLINE}" --data-dir "${RUN_DIR}/data" save write "${SAVE}"
    RESULT_VARIABLE code
    OUTPUT_QUIET
    ERROR_VARIABLE err)
  if(NOT code STREQUAL "0")
    message(FATAL_ERROR "${SAVE}: could not be written as a save: ${err}")
  endif()
endif()

# Earlier runs (THEN) share the data folder, as one player's successive starts would; each
# must pass.
set(problems "")
foreach(earlier IN LISTS BEFORE)
  execute_process(
    COMMAND "${FLIPLINE}" --headless --data-dir "${RUN_DIR}/data" --script "${earlier}" ${ARGS}
    WORKING_DIRECTORY "${RUN_DIR}"
    RESULT_VARIABLE code
    ERROR_VARIABLE err)
  if(NOT code STREQUAL "0")
    message(FATAL_ERROR "${earlier}: exit code ${code}\n--- standard error:\n${err}")
  endif()
endforeach()

execute_process(
  COMMAND "${FLIPLINE}" --headless --data-dir "${RUN_DIR}/data" --script "${SCRIPT}" ${ARGS}
  WORKING_DIRECTORY "${RUN_DIR}"
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)

if(NOT code STREQUAL "${EXIT}")
  string(APPEND problems "exit code ${code}, expected ${EXIT}\n")
endif()

get_filename_component(dir "${SCRIPT}" DIRECTORY)
get_filename_component(stem "${SCRIPT}" NAME_WE)
set(expected "${dir}/${stem}.stderr")
if(EXISTS "${expected}")
  file(STRINGS "${expected}" wanted)
  foreach(line IN LISTS wanted)
    string(REPLACE "@SCRIPT@" "${SCRIPT}" line "${line}")
    string(FIND "${err}" "${line}" at)
    if(at EQUAL -1)
      string(APPEND problems "standard error lacks: ${line}\n")
    endif()
  endforeach()
endif()

foreach(f IN LISTS FILES)
  if(NOT EXISTS "${RUN_DIR}/${f}")
    string(APPEND problems "${f} was not written\n")
  elseif(f MATCHES "\\.png$")
    file(READ "${RUN_DIR}/${f}" head LIMIT 8 HEX)
    if(NOT head STREQUAL "89504e470d0a1a0a")
      string(APPEND problems "${f} is not a PNG picture\n")
    endif()
  endif()
endforeach()
foreach(f IN LISTS ABSENT)
  if(EXISTS "${RUN_DIR}/${f}")
    string(APPEND problems "${f} should not exist\n")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "${SCRIPT}:\n${problems}--- standard error:\n${err}")
endif()
