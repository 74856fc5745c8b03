# The pictures of menus and buttons: our own drawings, rendered to 16-pixel PNGs at build
# time (as the icon is), so that no program needs Qt Svg to show them. Compiled into the
# library given, as the resource "resources" (Q_INIT_RESOURCE(resources)).
function(tintorel_add_pictures target)
    find_program(RSVG_CONVERT rsvg-convert)
    if(NOT RSVG_CONVERT)
        message(FATAL_ERROR "rsvg-convert (Debian: librsvg2-bin) is needed to render the "
                            "pictures and the icon: run scripts/deps.sh")
    endif()
    file(GLOB drawings CONFIGURE_DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pictures/*.svg)
    set(base ${CMAKE_CURRENT_BINARY_DIR}/rendered)
    set(pngs)
    foreach(drawing ${drawings})
        get_filename_component(name ${drawing} NAME_WE)
        set(png ${base}/pictures/${name}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${base}/pictures
            COMMAND ${RSVG_CONVERT} -w 16 -h 16 -o ${png} ${drawing}
            DEPENDS ${drawing})
        list(APPEND pngs ${png})
    endforeach()
    qt_add_resources(${target} resources PREFIX / BASE ${base} FILES ${pngs})
endfunction()
