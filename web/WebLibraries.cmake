# The libraries of the browser build, from the cache scripts/web fills (GLENDROW_WEB_LIBS), under
# the target names the desktop build gets from its packages, so the layers link the same way.
set(GLENDROW_WEB_LIBS "" CACHE PATH "prefix of the libraries built with emscripten")
if(NOT EXISTS ${GLENDROW_WEB_LIBS}/lib/libSDL2.a)
  message(FATAL_ERROR "GLENDROW_WEB_LIBS must name the web library cache (scripts/web builds it)")
endif()

function(glendrow_web_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(lib ${ARGN})
    list(APPEND libs ${GLENDROW_WEB_LIBS}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}"
    INTERFACE_INCLUDE_DIRECTORIES "${GLENDROW_WEB_LIBS}/include;${GLENDROW_WEB_LIBS}/include/SDL2")
endfunction()

glendrow_web_target(PkgConfig::SDL2 SDL2_ttf SDL2_image SDL2_mixer freetype png16 z SDL2)
glendrow_web_target(PkgConfig::TURBOJPEG turbojpeg)
glendrow_web_target(simdjson::simdjson simdjson)
# Header-only libraries, copied into the cache's include folder.
foreach(name PkgConfig::TOMLPP CLI11::CLI11 nlohmann_json::nlohmann_json)
  glendrow_web_target(${name})
endforeach()
# The browser fetches (the page's fetch()) and runs single-threaded: these stand for nothing
# there. QR codes are decoded by zxing-wasm in the page and drawn with libqrencode.
foreach(name Threads::Threads CURL::libcurl)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
endforeach()
glendrow_web_target(PkgConfig::ZXING qrencode)  # what draws QR codes here

# The whole program: coroutines from clang's TS header (see platform/engine/Coroutine.h), their
# hand-over as tail calls, C++ exceptions caught where the desktop build catches them.
# No emscripten SDL port: its SDL 1 headers would come before ours.
# The TS header is the only one this libc++ has, so clang's note that it will go is no fault here.
add_compile_options(-sUSE_SDL=0 -fcoroutines-ts -Wno-deprecated-experimental-coroutine -mtail-call -fexceptions
  "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/engine/CharconvCompat.h")
add_link_options(-mtail-call -fexceptions)

# Files with a web counterpart beside them (Web*.cpp) or nothing to do in a browser.
set(GLENDROW_DESKTOP_ONLY
  platform/services/http/CurlHttp.cpp
  platform/services/http/CurlNetworkThread.cpp
  platform/services/camera/V4l2Camera.cpp
  platform/services/camera/ZxingQrDecoder.cpp
  platform/services/camera/ZxingQrEncoder.cpp
  platform/services/images/LatestJobWorker.cpp
  platform/services/storage/DurableWriter.cpp
  platform/services/system/AppServicesCheck.cpp
  platform/services/system/ChildPrograms.cpp
  platform/services/system/DesktopShareSheet.cpp
  platform/services/system/DesktopUrlOpener.cpp
  platform/services/system/SdlVibration.cpp
  app/DesktopPlatform.cpp
  app/main_web.cpp)

function(glendrow_platform_sources var)
  set(kept "")
  foreach(file ${${var}})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/src ${file})
    if(NOT relative IN_LIST GLENDROW_DESKTOP_ONLY)
      list(APPEND kept ${file})
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()
