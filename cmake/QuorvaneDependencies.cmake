# Every third-party package comes from Debian 12. A missing one stops the configure step with the name
# of the package that provides it.
macro(quorvane_require package debian_package)
  find_package(${package} ${ARGN} QUIET)
  if(NOT ${package}_FOUND)
    message(FATAL_ERROR "${package} was not found. Install it with: apt-get install ${debian_package}")
  endif()
endmacro()

set(_quorvane_qt_components
  "Core qt6-base-dev" "Concurrent qt6-base-dev" "Gui qt6-base-dev" "Widgets qt6-base-dev" "Network qt6-base-dev"
  "PrintSupport qt6-base-dev" "Test qt6-base-dev" "Svg qt6-svg-dev" "Multimedia qt6-multimedia-dev"
  "HttpServer qt6-httpserver-dev")
find_package(Qt6 QUIET COMPONENTS Core)
if(NOT Qt6_FOUND)
  message(FATAL_ERROR "Qt 6 was not found. Install it with: apt-get install qt6-base-dev")
endif()
foreach(entry IN LISTS _quorvane_qt_components)
  string(REPLACE " " ";" entry "${entry}")
  list(GET entry 0 component)
  list(GET entry 1 debian_package)
  find_package(Qt6${component} QUIET)
  if(NOT Qt6${component}_FOUND)
    message(FATAL_ERROR "Qt6${component} was not found. Install it with: apt-get install ${debian_package}")
  endif()
endforeach()

quorvane_require(QCoro6 qcoro-qt6-dev COMPONENTS Core Network)
quorvane_require(Qt6Keychain qtkeychain-qt6-dev)

if(QUORVANE_BUILD_BENCHMARKS)
  quorvane_require(benchmark libbenchmark-dev)
endif()

qcoro_enable_coroutines()

# Story PDFs: libqpdf completes the document information (its headers at build time, the library opened at
# run time); fontconfig finds the system fonts per script.
quorvane_require(qpdf libqpdf-dev)
if(NOT WIN32)
  quorvane_require(Fontconfig libfontconfig-dev)
endif()

# Passkeys on Linux: FIDO2 security keys through libfido2. The reader opens the library with dlopen at the
# first ceremony, so only its header is a build dependency; the library is looked for all the same, since
# security keys need it installed at run time.
if(NOT WIN32)
  find_path(FIDO2_INCLUDE_DIR fido.h)
  find_library(FIDO2_LIBRARY fido2)
  if(NOT FIDO2_INCLUDE_DIR OR NOT FIDO2_LIBRARY)
    message(FATAL_ERROR "libfido2 was not found. Install it with: apt-get install libfido2-dev")
  endif()
  add_library(quorvane_fido2 INTERFACE IMPORTED)
  target_include_directories(quorvane_fido2 INTERFACE ${FIDO2_INCLUDE_DIR})
  target_link_libraries(quorvane_fido2 INTERFACE ${CMAKE_DL_LIBS})
endif()
