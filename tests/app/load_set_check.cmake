# cmake -DREADELF=<readelf> -DLIBRARY=<app.so> -P this
#
# The libraries that only an occasional feature needs (security keys, the PDF's document information) are
# opened when that feature is first used; app.so must not name them, or every start pays for loading them.
set(opened_on_first_use libfido2 libqpdf)

execute_process(COMMAND ${READELF} --dynamic ${LIBRARY} RESULT_VARIABLE result OUTPUT_VARIABLE dynamic
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "readelf could not read ${LIBRARY}: ${errors}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed "${dynamic}")
if(NOT needed)
  message(FATAL_ERROR "${LIBRARY} names no libraries at all: not the application library?")
endif()
foreach(name IN LISTS opened_on_first_use)
  if(needed MATCHES "\\[${name}[.]")
    message(FATAL_ERROR "${LIBRARY} is linked with ${name}, which must be opened on first use")
  endif()
endforeach()
message("${LIBRARY} leaves ${opened_on_first_use} to be opened on first use")
