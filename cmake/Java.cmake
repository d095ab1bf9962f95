# The Java layer: the platform jar and the embedded JVM that libplinkit talks to.
# FindJNI only finds the JDK through JAVA_HOME, and the machine may carry other JDKs, so point it at Debian's 17.
# Debian names the folder after the machine's architecture (amd64, arm64, ...).
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE PLINKIT_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET)
if(NOT PLINKIT_DEB_ARCH)
  set(PLINKIT_DEB_ARCH amd64)
endif()
set(PLINKIT_JAVA_HOME /usr/lib/jvm/java-17-openjdk-${PLINKIT_DEB_ARCH} CACHE PATH "JDK the Java layer is built and run with")
set(ENV{JAVA_HOME} ${PLINKIT_JAVA_HOME})
set(JAVA_HOME ${PLINKIT_JAVA_HOME})

find_package(Java 17 REQUIRED COMPONENTS Development)
# Only the VM: the headless JDK has no AWT, and nothing here draws through Java.
find_package(JNI REQUIRED COMPONENTS JVM)
include(UseJava)

file(GLOB_RECURSE PLINKIT_JAVA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/java/*.java)
set(CMAKE_JAVA_COMPILE_FLAGS -encoding UTF-8 -Xlint:all --release 17)
add_jar(plinkit-platform
  SOURCES ${PLINKIT_JAVA_SOURCES}
  OUTPUT_DIR ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})

set(PLINKIT_PLATFORM_JAR ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/plinkit-platform.jar)
get_filename_component(PLINKIT_JVM_LIBRARY_DIR ${JAVA_JVM_LIBRARY} DIRECTORY)

# The host's VM starts from a class-data archive of its own: the JDK's start-up classes and the jar's, ready to map.
# It is made again whenever the jar or the VM changes, since the VM refuses an archive of another jar or build.
set(PLINKIT_PLATFORM_ARCHIVE ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/plinkit-platform.jsa)
add_custom_command(OUTPUT ${PLINKIT_PLATFORM_ARCHIVE}
  COMMAND ${CMAKE_COMMAND} -DJAVA=${Java_JAVA_EXECUTABLE} -DJAR_TOOL=${Java_JAR_EXECUTABLE}
          -DJAR=${PLINKIT_PLATFORM_JAR} -DJDK_CLASS_LIST=${PLINKIT_JAVA_HOME}/lib/classlist
          -DARCHIVE=${PLINKIT_PLATFORM_ARCHIVE} -P ${CMAKE_CURRENT_LIST_DIR}/ClassDataArchive.cmake
  DEPENDS plinkit-platform ${PLINKIT_PLATFORM_JAR} ${JAVA_JVM_LIBRARY} ${CMAKE_CURRENT_LIST_DIR}/ClassDataArchive.cmake
  COMMENT "Class-data archive for the platform jar"
  VERBATIM)
add_custom_target(plinkit-platform-archive ALL DEPENDS ${PLINKIT_PLATFORM_ARCHIVE})

# The library links libjvm directly (it creates the VM for the host and the tests) and finds it through its run path.
function(plinkit_link_java target)
  target_include_directories(${target} PUBLIC ${JNI_INCLUDE_DIRS})
  target_link_libraries(${target} PUBLIC ${JAVA_JVM_LIBRARY})
  set_property(TARGET ${target} APPEND PROPERTY BUILD_RPATH ${PLINKIT_JVM_LIBRARY_DIR})
  set_property(TARGET ${target} APPEND PROPERTY INSTALL_RPATH ${PLINKIT_JVM_LIBRARY_DIR})
  target_compile_definitions(${target} PUBLIC
    PLINKIT_PLATFORM_JAR="${PLINKIT_PLATFORM_JAR}"
    PLINKIT_PLATFORM_ARCHIVE="${PLINKIT_PLATFORM_ARCHIVE}"
    PLINKIT_LIBRARY_DIR="${CMAKE_LIBRARY_OUTPUT_DIRECTORY}")
  add_dependencies(${target} plinkit-platform)
endfunction()
