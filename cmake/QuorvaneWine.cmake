# Running the Windows host parts' test executable under wine64, headless, in a private wine prefix.

find_program(QUORVANE_WINE64 NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine)
find_program(QUORVANE_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine /usr/lib64/wine)

# quorvane_add_wine_tests(<test exe> <prefix folder>): two tests, one that makes the prefix on first use
# (it takes a while, so its time shows apart) and one that runs the executable in it.
function(quorvane_add_wine_tests exe prefix)
  set(runner ${PROJECT_SOURCE_DIR}/tests/host_win32/run_under_wine.cmake)
  set(common -DWINE=${QUORVANE_WINE64} -DWINESERVER=${QUORVANE_WINESERVER} -DPREFIX=${prefix})
  add_test(NAME win32_wine_prefix COMMAND ${CMAKE_COMMAND} ${common} -DMODE=prefix -P ${runner})
  add_test(NAME win32_glue_test COMMAND ${CMAKE_COMMAND} ${common} -DMODE=run -DEXE=${exe} -P ${runner})
  set_tests_properties(win32_wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix RESOURCE_LOCK wine_prefix)
  set_tests_properties(win32_glue_test PROPERTIES FIXTURES_REQUIRED wine_prefix RESOURCE_LOCK wine_prefix)
endfunction()
