# The native build's tests include the Windows host parts: when mingw-w64 and wine are installed, the
# cross build runs as a sub-build under build/<preset>/win32 with every build, and its test executable
# runs under wine with the other tests.
find_program(QUORVANE_MINGW_CXX x86_64-w64-mingw32-g++)
include(${PROJECT_SOURCE_DIR}/cmake/QuorvaneWine.cmake)

if(QUORVANE_MINGW_CXX AND QUORVANE_WINE64 AND QUORVANE_WINESERVER)
  include(ExternalProject)
  set(_quorvane_win32_dir ${PROJECT_BINARY_DIR}/win32)
  set(_quorvane_win32_test ${_quorvane_win32_dir}/tests/host_win32/win32_glue_test.exe)
  ExternalProject_Add(quorvane_win32
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${_quorvane_win32_dir}
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
               -DCMAKE_BUILD_TYPE=Release
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${_quorvane_win32_test})
  quorvane_add_wine_tests(${_quorvane_win32_test} ${PROJECT_BINARY_DIR}/wine-prefix)
else()
  message(STATUS "The Windows host parts are not built or tested: they need mingw-w64 and wine "
                 "(apt-get install g++-mingw-w64-x86-64 wine wine64)")
endif()
