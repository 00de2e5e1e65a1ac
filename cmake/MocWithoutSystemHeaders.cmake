# moc follows every #include it can find, and AUTOMOC gives it the compiler's
# own include folders: for each class it then reads the standard library's
# headers, about two thirds of its work and a fifth of a cold build, though
# nothing moc needs is defined there (its output is the same without them).
# vantrel_moc_without_system_headers() has AUTOMOC run moc through a wrapper
# that leaves those folders out; Qt's and ours stay.
function(vantrel_moc_without_system_headers)
    # Where Qt names its moc only for a build type, AUTOMOC finds it itself.
    get_target_property(moc Qt6::moc IMPORTED_LOCATION)
    if(NOT moc OR NOT CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        return()
    endif()
    # One quoted shell pattern a folder: a folder's name may hold a space.
    set(patterns "")
    foreach(folder IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        list(APPEND patterns "\"-I${folder}\"")
    endforeach()
    list(JOIN patterns "|" system_folders)
    set(wrapper ${CMAKE_BINARY_DIR}/moc-without-system-headers)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/moc-without-system-headers.in ${wrapper}
                   @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set(folders ${PROJECT_SOURCE_DIR})
    while(folders)
        list(POP_FRONT folders folder)
        get_directory_property(targets DIRECTORY ${folder} BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(automoc ${target} AUTOMOC)
            if(automoc)
                set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
            endif()
        endforeach()
        get_directory_property(subfolders DIRECTORY ${folder} SUBDIRECTORIES)
        list(APPEND folders ${subfolders})
    endwhile()
endfunction()
