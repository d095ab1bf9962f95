# Makes the class-data archive the host's VM maps at start: the classes every VM loads (the JDK's own list) and every
# class of the platform jar, parsed, verified and laid out once here instead of at each launch.
#   cmake -DJAVA=... -DJAR_TOOL=... -DJAR=... -DJDK_CLASS_LIST=... -DARCHIVE=... -P ClassDataArchive.cmake
foreach(variable JAVA JAR_TOOL JAR JDK_CLASS_LIST ARCHIVE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "ClassDataArchive.cmake needs -D${variable}=...")
  endif()
endforeach()

# The JDK's list is taken as it is: its lines hold semicolons, which a CMake list would split.
set(classes "")
if(EXISTS "${JDK_CLASS_LIST}")
  file(READ "${JDK_CLASS_LIST}" classes)
  if(NOT classes MATCHES "\n$")
    string(APPEND classes "\n")
  endif()
endif()
execute_process(COMMAND "${JAR_TOOL}" tf "${JAR}" OUTPUT_VARIABLE entries RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "cannot list ${JAR}")
endif()
string(REGEX MATCHALL "[^\n]+\\.class" entries "${entries}")
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES "module-info")
    string(REGEX REPLACE "\\.class$" "" class "${entry}")
    string(APPEND classes "${class}\n")
  endif()
endforeach()

set(list_file "${ARCHIVE}.classlist")
file(WRITE "${list_file}" "${classes}")
# Written aside and moved into place, so an archive that is there is always whole.
file(REMOVE "${ARCHIVE}.part")
execute_process(
  COMMAND "${JAVA}" -Xshare:dump "-XX:SharedClassListFile=${list_file}" "-XX:SharedArchiveFile=${ARCHIVE}.part"
          -cp "${JAR}"
  OUTPUT_FILE "${ARCHIVE}.log" ERROR_FILE "${ARCHIVE}.log"
  RESULT_VARIABLE dumped)
if(NOT dumped EQUAL 0 OR NOT EXISTS "${ARCHIVE}.part")
  file(READ "${ARCHIVE}.log" log)
  message(FATAL_ERROR "the class-data archive could not be made:\n${log}")
endif()
file(RENAME "${ARCHIVE}.part" "${ARCHIVE}")
