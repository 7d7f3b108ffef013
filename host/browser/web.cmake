# The program as a static web page: WebAssembly with the canvas host, and the
# unit suite run under node. Included from the top CMakeLists.txt when it is
# configured with emscripten's toolchain file (make web); needs neither
# libpng nor SDL.
set(ZELT_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/host/browser)
# The program throws to end; wasm exceptions do not go with ASYNCIFY here.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
add_compile_options(-include ${CMAKE_CURRENT_SOURCE_DIR}/host/browser/bit_cast.h)
# Tools run under node while building read the machine's files directly.
set(ZELT_NODE_TOOL_FLAGS -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sENVIRONMENT=node)

# The graphics screen's font, from GNU Unifont, by the generator run under node.
add_executable(zelt_generate_font tools/generate_font.cpp console/cp437.cpp)
target_include_directories(zelt_generate_font PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_options(zelt_generate_font PRIVATE ${ZELT_NODE_TOOL_FLAGS})
find_file(ZELT_UNIFONT_HEX unifont.hex PATHS /usr/share/unifont NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(ZELT_FONT_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/generated/cp437_font.cpp)
add_custom_command(OUTPUT ${ZELT_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:zelt_generate_font> ${ZELT_UNIFONT_HEX} ${ZELT_FONT_SOURCE}
  DEPENDS zelt_generate_font ${ZELT_UNIFONT_HEX}
  COMMENT "Extracting the code page 437 font from Unifont")

# The JSON library is headers only: the machine's copy, seen alone so that
# none of the machine's other headers can stand in for emscripten's.
find_path(ZELT_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/include)
file(CREATE_LINK ${ZELT_JSON_INCLUDE}/nlohmann ${CMAKE_CURRENT_BINARY_DIR}/include/nlohmann SYMBOLIC)

file(GLOB ZELT_WEB_CORE_SOURCES CONFIGURE_DEPENDS
  console/*.cpp state/*.cpp entry/*.cpp design/*.cpp display/*.cpp report/*.cpp)
list(APPEND ZELT_WEB_CORE_SOURCES app/main_program.cpp
  host/key_decoder.cpp host/record_file.cpp host/screen_picture.cpp host/window_picture.cpp
  ${ZELT_WEB_DIR}/screen_text.cpp ${ZELT_WEB_DIR}/screen_watch.cpp)
add_library(zelt_web_core STATIC ${ZELT_WEB_CORE_SOURCES} ${ZELT_FONT_SOURCE})
target_include_directories(zelt_web_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_include_directories(zelt_web_core SYSTEM PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/include)
target_compile_definitions(zelt_web_core PUBLIC ZELT_VERSION="${PROJECT_VERSION}")
target_compile_options(zelt_web_core PUBLIC -O2)

# The page: index.html, zelt.js, zelt.wasm in page/, served as they are.
set(ZELT_PAGE_DIR ${CMAKE_CURRENT_BINARY_DIR}/page)
add_executable(zelt_page ${ZELT_WEB_DIR}/browser_host.cpp ${ZELT_WEB_DIR}/browser_main.cpp)
target_link_libraries(zelt_page PRIVATE zelt_web_core)
set(ZELT_TABLE_FILES 1RESARY.DAT 5RESARY.DAT 10RESARY.DAT)
set(ZELT_EMBEDDED_TABLES)
foreach(table ${ZELT_TABLE_FILES})
  list(APPEND ZELT_EMBEDDED_TABLES "SHELL:--embed-file ${CMAKE_CURRENT_SOURCE_DIR}/data/${table}@/data/${table}")
endforeach()
target_link_options(zelt_page PRIVATE -Os --no-entry -sENVIRONMENT=web
  -sASYNCIFY -sASYNCIFY_IMPORTS=[zelt_page_wait]
  -sEXPORTED_FUNCTIONS=[_zelt_run] -sEXPORTED_RUNTIME_METHODS=[ccall]
  --pre-js ${ZELT_WEB_DIR}/page.js ${ZELT_EMBEDDED_TABLES})
set_target_properties(zelt_page PROPERTIES OUTPUT_NAME zelt RUNTIME_OUTPUT_DIRECTORY ${ZELT_PAGE_DIR}
  LINK_DEPENDS "${ZELT_WEB_DIR}/page.js")
configure_file(${ZELT_WEB_DIR}/index.html ${ZELT_PAGE_DIR}/index.html COPYONLY)

# The unit suite, built for WebAssembly and run under node by this build's
# ctest, so that where the browser's C++ library differs a test fails. The
# window's key mapping is the SDL host's and stays out; PNG files are made
# with node's zlib.
include(CTest)
if(BUILD_TESTING)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  include(GoogleTest)
  # Every host but the window's, and the rest of app/, beside the core.
  file(GLOB ZELT_WEB_HOST_SOURCES CONFIGURE_DEPENDS host/*.cpp app/*.cpp)
  list(FILTER ZELT_WEB_HOST_SOURCES EXCLUDE REGEX
    "/(host/window_host|host/png_file|host/key_decoder|host/record_file|host/screen_picture|host/window_picture|app/main|app/window_main|app/main_program)\\.cpp$")
  add_library(zelt_web_hosts STATIC ${ZELT_WEB_HOST_SOURCES} ${ZELT_WEB_DIR}/node_png_codec.cpp)
  target_link_libraries(zelt_web_hosts PUBLIC zelt_web_core)
  target_compile_definitions(zelt_web_hosts PUBLIC ZELT_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  set(ZELT_NODE_PNG_PRE_JS ${CMAKE_CURRENT_BINARY_DIR}/node_png.pre.js)
  file(WRITE ${ZELT_NODE_PNG_PRE_JS}.in
    "Module.zeltPng = require('${CMAKE_CURRENT_SOURCE_DIR}/tests/browser/png.js');\n")
  configure_file(${ZELT_NODE_PNG_PRE_JS}.in ${ZELT_NODE_PNG_PRE_JS} COPYONLY)
  set(ZELT_NODE_PROGRAM_FLAGS ${ZELT_NODE_TOOL_FLAGS} -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    -sEXPORTED_FUNCTIONS=[_main,_malloc,_free] --pre-js ${ZELT_NODE_PNG_PRE_JS})
  file(GLOB ZELT_WEB_TEST_SOURCES CONFIGURE_DEPENDS tests/*.cpp)
  list(FILTER ZELT_WEB_TEST_SOURCES EXCLUDE REGEX "/tests/window_keys_test\\.cpp$")
  add_executable(zelt_tests ${ZELT_WEB_TEST_SOURCES})
  target_link_libraries(zelt_tests PRIVATE zelt_web_hosts gtest gtest_main)
  target_compile_definitions(zelt_tests PRIVATE ZELT_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/golden")
  target_link_options(zelt_tests PRIVATE ${ZELT_NODE_PROGRAM_FLAGS})
  gtest_discover_tests(zelt_tests DISCOVERY_TIMEOUT 120 PROPERTIES LABELS wasm)
  # A design pass timed in WebAssembly (bench/RESULTS.md), the tables in
  # memory where the program finds them, as on the page.
  add_executable(zelt_design_pass_timer bench/design_pass_timer.cpp)
  target_link_libraries(zelt_design_pass_timer PRIVATE zelt_web_hosts)
  set(ZELT_TIMER_TABLES)
  foreach(table ${ZELT_TABLE_FILES})
    set(file ${CMAKE_CURRENT_SOURCE_DIR}/data/${table})
    list(APPEND ZELT_TIMER_TABLES "SHELL:--embed-file ${file}@${file}")
  endforeach()
  target_link_options(zelt_design_pass_timer PRIVATE -sWASM_ASYNC_COMPILATION=0 -sENVIRONMENT=node
    -sEXPORTED_FUNCTIONS=[_main,_malloc,_free] -sEXIT_RUNTIME=1 --pre-js ${ZELT_NODE_PNG_PRE_JS} ${ZELT_TIMER_TABLES})
endif()
