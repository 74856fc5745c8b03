# Installs the build into a fresh folder and checks it as a desktop would see it: the
# program beside its help, the link in bin/ that starts it, the icon, and a desktop file
# and metadata that validate. Arguments: BUILD_DIR, PREFIX, APP_ID, VERSION, WITH_CHM,
# WITH_PNG_ICONS.

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${result}):\n${out}")
    endif()
    set(output "${out}" PARENT_SCOPE)
endfunction()

function(expect_file path)
    if(NOT EXISTS "${PREFIX}/${path}")
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}")

expect_file(libexec/tintorel/tintorel)
expect_file(libexec/tintorel/help/index.html)
if(WITH_CHM)
    expect_file(libexec/tintorel/TintorelHelp.chm)
endif()
expect_file(share/icons/hicolor/scalable/apps/${APP_ID}.svg)
if(WITH_PNG_ICONS)
    foreach(size 16 22 24 32 48 64 128 256)
        expect_file(share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    endforeach()
endif()

if(NOT IS_SYMLINK "${PREFIX}/bin/tintorel")
    message(FATAL_ERROR "bin/tintorel is no link to the program")
endif()
# The link starts the program, which answers without a display.
set(ENV{DISPLAY} "")
set(ENV{QT_QPA_PLATFORM} "xcb")
run("${PREFIX}/bin/tintorel" --version)
if(NOT output STREQUAL "Tintorel ${VERSION}\n")
    message(FATAL_ERROR "bin/tintorel --version said: ${output}")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
run(${DESKTOP_FILE_VALIDATE} "${PREFIX}/share/applications/${APP_ID}.desktop")
if(NOT output STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate: ${output}")
endif()
run(${APPSTREAMCLI} validate --no-net "${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml")
message(STATUS "${output}")
