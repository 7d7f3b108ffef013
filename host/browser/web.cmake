# The program as a static web page: WebAssembly with the canvas host, and the
# unit suite run under node. Included from the top CMakeLists.txt when it is
# configured with emscripten's toolchain file (make web); needs neither
# libpng nor SDL.
set(ZELT_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/host/browser)
# The program throws to end; wasm exceptions do not go with ASYNCIFY here.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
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
  ${ZELT_WEB_DIR}/screen_text.cpp)
add_library(zelt_web_core STATIC ${ZELT_WEB_CORE_SOURCES} ${ZELT_FONT_SOURCE})
target_include_directories(zelt_web_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_include_directories(zelt_web_core SYSTEM PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/include)
target_compile_definitions(zelt_web_core PUBLIC ZELT_VERSION="${PROJECT_VERSION}")
target_compile_options(zelt_web_core PUBLIC -Os)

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
