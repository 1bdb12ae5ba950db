# Each target of ours has an include root of its own in the build tree, holding links to its
# headers under their folder ("platform/wnd.h"). What links the target reaches its PUBLIC headers
# alone; its own sources reach its PRIVATE ones too. So a header that a layer keeps to itself
# cannot be included from above it: the build fails instead.
#   vorl_headers(<target> <folder> [PUBLIC <header>...] [PRIVATE <header>...]), from the folder's
#   own CMakeLists.txt; <folder> is its path from the root of the sources.
function(vorl_headers target folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PUBLIC;PRIVATE")
    set(public_root ${CMAKE_BINARY_DIR}/include/${target})
    set(own_root ${CMAKE_BINARY_DIR}/include/${target}-own)
    # Made anew at each configure, so that a header made private or removed leaves no link.
    file(REMOVE_RECURSE ${public_root} ${own_root})
    get_target_property(type ${target} TYPE)
    foreach(header IN LISTS arg_PUBLIC arg_PRIVATE)
        set(roots)
        if(header IN_LIST arg_PUBLIC)
            list(APPEND roots ${public_root})
        endif()
        if(NOT type STREQUAL INTERFACE_LIBRARY)
            list(APPEND roots ${own_root})
        endif()
        foreach(root IN LISTS roots)
            get_filename_component(link_folder ${root}/${folder}/${header} DIRECTORY)
            file(MAKE_DIRECTORY ${link_folder})
            file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header}
                 ${root}/${folder}/${header} SYMBOLIC)
        endforeach()
    endforeach()
    if(type STREQUAL INTERFACE_LIBRARY)
        target_include_directories(${target} INTERFACE ${public_root})
    else()
        target_include_directories(${target} PUBLIC ${public_root} PRIVATE ${own_root})
    endif()
endfunction()
