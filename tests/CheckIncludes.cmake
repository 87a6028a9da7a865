# Fails when a file of a subsystem includes the main window's folder: subsystems talk to
# the window through signals, and app/ alone puts them together.
#   cmake -DSOURCE=<project folder> -P tests/CheckIncludes.cmake
set(offending)
foreach(folder appearance bookmarks browsing dialogs downloads platform resources)
    file(GLOB_RECURSE files "${SOURCE}/${folder}/*.h" "${SOURCE}/${folder}/*.cpp")
    foreach(file IN LISTS files)
        file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]app/")
        if(includes)
            file(RELATIVE_PATH name "${SOURCE}" "${file}")
            list(APPEND offending "${name}: ${includes}")
        endif()
    endforeach()
endforeach()
if(offending)
    list(JOIN offending "\n  " text)
    message(FATAL_ERROR "files outside app/ include app/:\n  ${text}")
endif()
message(STATUS "no file outside app/ includes app/")
