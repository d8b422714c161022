# The game as a web page: index.html (the phone page around the canvas), nestward.js,
# nestward.wasm and nestward.data (the packaged folder, preloaded into /packaged). scripts/web
# copies them into build/web/.
set(nw_web_dir "${CMAKE_CURRENT_SOURCE_DIR}/web")
add_executable(nestward web/WebMain.cpp web/WebStorage.cpp)
set_target_properties(nestward PROPERTIES OUTPUT_NAME "index" SUFFIX ".html")
target_link_libraries(nestward PRIVATE nw_app nw_warnings)
add_dependencies(nestward levels fonts)

# SDL2 built outside Emscripten's own port: the JS helpers its audio and callbacks use are
# not pulled in by anything else, so js-helpers.json names them.
target_link_options(nestward PRIVATE
  "-sENVIRONMENT=web"
  "-sMIN_WEBGL_VERSION=2" "-sMAX_WEBGL_VERSION=2"
  "-sALLOW_MEMORY_GROWTH=1"
  "-sEXIT_RUNTIME=0"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${nw_web_dir}/js-helpers.json"
  "-sEXPORTED_FUNCTIONS=_main,_nestward_state,_nestward_where"
  "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString"
  "-lidbfs.js"
  "--preload-file" "${NESTWARD_PACKAGED_DIR}@/packaged"
  "--shell-file" "${nw_web_dir}/shell.html"
  "--pre-js" "${nw_web_dir}/page.js"
  "-sMINIFY_HTML=0")
set_property(TARGET nestward APPEND PROPERTY LINK_DEPENDS
  "${nw_web_dir}/shell.html" "${nw_web_dir}/page.js" "${nw_web_dir}/js-helpers.json")
