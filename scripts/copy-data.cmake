# Copies the data folder into the build folder (cmake -DSOURCE=... -DDESTINATION=... -P copy-data.cmake). A file
# whose copy already holds the same bytes is left alone, so a build with nothing changed copies nothing and
# touches no time stamp.
if(NOT SOURCE OR NOT DESTINATION)
    message(FATAL_ERROR "copy-data.cmake needs -DSOURCE=<data folder> and -DDESTINATION=<build folder>")
endif()
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(entry ${entries})
    if(IS_DIRECTORY ${SOURCE}/${entry})
        file(MAKE_DIRECTORY ${DESTINATION}/${entry})
    else()
        file(COPY_FILE ${SOURCE}/${entry} ${DESTINATION}/${entry} ONLY_IF_DIFFERENT)
    endif()
endforeach()
