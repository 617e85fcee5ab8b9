# jni/ is built for real only by the Android NDK (jni/CMakeLists.txt). Here its sources are
# compiled, not linked, against a desktop JDK's jni.h and the system's GLES2 headers, so a
# change to the engine or the host interface that breaks the Android library fails the desktop
# build instead of the next phone build. JAVA_HOME wins when set; otherwise Debian's JDK.
file(GLOB ZORB_DEBIAN_JDK_INCLUDES /usr/lib/jvm/java-*-openjdk-*/include)
find_path(ZORB_JNI_INCLUDE_DIR jni.h
          HINTS $ENV{JAVA_HOME}/include ${ZORB_DEBIAN_JDK_INCLUDES} NO_DEFAULT_PATH)
find_path(ZORB_GLES2_INCLUDE_DIR GLES2/gl2.h)
if(NOT ZORB_JNI_INCLUDE_DIR OR NOT ZORB_GLES2_INCLUDE_DIR)
  message(FATAL_ERROR "ZORB_JNI_CHECK needs a JDK's jni.h (Debian: openjdk-17-jdk-headless) "
                      "and GLES2/gl2.h (Debian: libgles-dev); found "
                      "jni.h in '${ZORB_JNI_INCLUDE_DIR}', gl2.h in '${ZORB_GLES2_INCLUDE_DIR}'")
endif()

file(GLOB ZORB_JNI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/jni/*.cpp)
add_library(jni_check OBJECT ${ZORB_JNI_SOURCES})
# jni_md.h sits in the platform folder beside jni.h.
target_include_directories(jni_check PRIVATE ${CMAKE_SOURCE_DIR}/jni ${ZORB_JNI_INCLUDE_DIR}
                                             ${ZORB_JNI_INCLUDE_DIR}/linux ${ZORB_GLES2_INCLUDE_DIR})
target_link_libraries(jni_check PRIVATE game)
