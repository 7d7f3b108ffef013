# Each folder is a room and one static library. A room names the rooms its
# files may include (USES); the library links exactly those, and the list is
# written out for the test that reads every #include line (include_arrows).
set_property(GLOBAL PROPERTY ZELT_ROOM_RULES "")

function(zelt_room name)
  cmake_parse_arguments(ROOM "" "DIR" "USES;SOURCES;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${ROOM_DIR}/*.cpp)
  foreach(excluded ${ROOM_EXCLUDE})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/${ROOM_DIR}/${excluded})
  endforeach()
  add_library(zelt_${name} STATIC ${sources} ${ROOM_SOURCES})
  target_include_directories(zelt_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  set(used_dirs "")
  foreach(use ${ROOM_USES})
    target_link_libraries(zelt_${name} PUBLIC zelt_${use})
    get_target_property(dir zelt_${use} ZELT_ROOM_DIR)
    list(APPEND used_dirs ${dir})
  endforeach()
  set_target_properties(zelt_${name} PROPERTIES ZELT_ROOM_DIR ${ROOM_DIR})
  list(JOIN used_dirs "," used)
  set_property(GLOBAL APPEND_STRING PROPERTY ZELT_ROOM_RULES "${ROOM_DIR}:${used}\n")
endfunction()

# A room whose files are not in a library of the build (the programs'
# entries, a host built by another toolchain) still has its arrows checked.
function(zelt_room_rule dir)
  list(JOIN ARGN "," used)
  set_property(GLOBAL APPEND_STRING PROPERTY ZELT_ROOM_RULES "${dir}:${used}\n")
endfunction()
