# corvex_library(NAME [BASE dir] [HEADERS h...] [SOURCES cpp...] [PUBLIC lib...] [PRIVATE lib...])
#
# The library of one folder: the folder's .h and .cpp files unless HEADERS or SOURCES name them,
# a static library when there are sources, a header-only one otherwise. Each header is linked
# into a folder of the build tree that belongs to this library alone
# (include/corvex_settings/settings/ProfileSettings.h), and that folder is the only include
# directory the library gives. A file can therefore include another folder's header only when its
# library links that folder's library, so an include against the layering does not build.
# Headers keep their path under BASE, the source root "src" unless given. A source written for
# one platform ends in Posix.cpp or Win32.cpp and is built only there.
function(corvex_library name)
  cmake_parse_arguments(PARSE_ARGV 1 L "" "BASE" "HEADERS;SOURCES;PUBLIC;PRIVATE")
  if(NOT DEFINED L_BASE)
    set(L_BASE ${PROJECT_SOURCE_DIR}/src)
  endif()
  if(NOT DEFINED L_HEADERS AND NOT DEFINED L_SOURCES)
    file(GLOB L_HEADERS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    file(GLOB L_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(WIN32)
    list(FILTER L_SOURCES EXCLUDE REGEX "Posix\\.cpp$")
  else()
    list(FILTER L_SOURCES EXCLUDE REGEX "Win32\\.cpp$")
  endif()

  # Made afresh at each configure, so a header that moved away is no longer found here.
  set(stage ${PROJECT_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${stage})
  foreach(header IN LISTS L_HEADERS)
    cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${L_BASE} OUTPUT_VARIABLE relative)
    cmake_path(GET relative PARENT_PATH folder)
    file(MAKE_DIRECTORY ${stage}/${folder})
    file(CREATE_LINK ${header} ${stage}/${relative} SYMBOLIC)
  endforeach()

  if(L_SOURCES)
    add_library(${name} STATIC ${L_SOURCES} ${L_HEADERS})
    target_include_directories(${name} PUBLIC ${stage})
    target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
  else()
    add_library(${name} INTERFACE ${L_HEADERS})
    target_include_directories(${name} INTERFACE ${stage})
    target_link_libraries(${name} INTERFACE ${L_PUBLIC})
  endif()
endfunction()
