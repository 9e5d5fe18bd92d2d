# Copies the data folder into the build folder (cmake -DSOURCE=... -DDESTINATION=... -P copy-data.cmake). A file
# whose copy already has its time stamp is left alone, so a build with nothing changed copies nothing.
if(NOT SOURCE OR NOT DESTINATION)
    message(FATAL_ERROR "copy-data.cmake needs -DSOURCE=<data folder> and -DDESTINATION=<build folder>")
endif()
file(COPY ${SOURCE}/ DESTINATION ${DESTINATION})
