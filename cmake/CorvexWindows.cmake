# What a Windows build takes from the Debian machine it is cross-compiled on. There are no MinGW
# builds of GoogleTest, CLI11 or nlohmann-json: GoogleTest is compiled here from the sources the
# googletest package installs, and the two header-only libraries are reached through a folder of
# their own, since adding /usr/include would put the Linux C headers into Windows compiles.

set(CORVEX_HOST_INCLUDE /usr/include CACHE PATH "Where the header-only libraries are installed")
set(stage ${PROJECT_BINARY_DIR}/host-include)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})
foreach(folder CLI nlohmann)
  if(NOT EXISTS ${CORVEX_HOST_INCLUDE}/${folder})
    message(FATAL_ERROR "${CORVEX_HOST_INCLUDE}/${folder} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK ${CORVEX_HOST_INCLUDE}/${folder} ${stage}/${folder} SYMBOLIC)
endforeach()
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${stage})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${stage})

set(CORVEX_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(NOT EXISTS ${CORVEX_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "${CORVEX_GOOGLETEST_SOURCE} is missing: run scripts/setup.sh")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${CORVEX_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL
  SYSTEM)
# Its own warnings are not this project's to fix. It names its targets GTest::gtest and
# GTest::gtest_main as the installed package does.
set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
