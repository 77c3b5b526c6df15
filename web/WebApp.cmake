# The page's program: glendrow.js + glendrow.wasm + glendrow.data (the asset folder and fonts,
# staged by scripts/web into GLENDROW_WEB_PRELOAD as the paths the app reads them from).
set(GLENDROW_WEB_PRELOAD "" CACHE PATH "folder whose tree is preloaded as the page's file system root")

add_executable(glendrow src/app/main_web.cpp)
target_link_libraries(glendrow PRIVATE glendrow_app)
set(web_link
  -sUSE_SDL=0 -sFETCH=1 -lidbfs.js -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=FS -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  # SDL's audio and timers call emscripten helpers from its own script code (a file: CMake cannot
  # pass their $ names through the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-script-helpers.json
  --js-library ${CMAKE_SOURCE_DIR}/web/glendrow-library.js)
if(GLENDROW_WEB_PRELOAD)
  list(APPEND web_link --preload-file ${GLENDROW_WEB_PRELOAD}@/)
endif()
target_link_options(glendrow PRIVATE ${web_link})
set_target_properties(glendrow PROPERTIES SUFFIX ".js" LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/glendrow-library.js)
