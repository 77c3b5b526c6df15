# Unity builds (-DCMAKE_UNITY_BUILD=ON, what scripts/test uses) compile a target's sources in
# batches of several files each, which parses the shared headers once per batch instead of once per
# file. A file whose file-local names clash with another file of its target compiles on its own:
# glendrow_unity_skip(file...) names them, relative to the calling folder.
function(glendrow_unity_skip)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC counts every file of a batch as a header, so a coroutine's frame holding a file-local
  # type warns there; on its own the same file is its main file and the warning never applies.
  add_compile_options(-Wno-subobject-linkage)
endif()
