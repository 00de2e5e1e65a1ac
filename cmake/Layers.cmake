# The three layers are gathered by path, so that a source placed in the wrong
# folder is compiled against the wrong libraries and fails to build.
#   core:   common/ engine/ repair/ schema/ model/ files/ users/ loading/ tree/ exchange/
#           handheld/ views/ commands/ logentry/ assistant/ (outside ui/)
#   render: platform/ reports/ printing/                        (outside ui/)
#   ui:     mainwindow/ rankingeditor/ and every ui/ folder

set(VANTREL_CORE_DIRS common engine repair schema model files users loading tree exchange handheld views commands logentry assistant)
set(VANTREL_RENDER_DIRS platform reports printing)
set(VANTREL_UI_DIRS mainwindow rankingeditor)

# vantrel_collect(<out-var> <root> <layer>) lists the .cpp/.h files of a layer under <root>.
function(vantrel_collect out root layer)
    set(files)
    if(layer STREQUAL "core")
        set(dirs ${VANTREL_CORE_DIRS})
    elseif(layer STREQUAL "render")
        set(dirs ${VANTREL_RENDER_DIRS})
    else()
        set(dirs ${VANTREL_UI_DIRS} ${VANTREL_CORE_DIRS} ${VANTREL_RENDER_DIRS})
    endif()
    foreach(dir ${dirs})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            ${root}/${dir}/*.cpp ${root}/${dir}/*.h)
        foreach(f ${found})
            string(FIND "${f}" "/ui/" uiPos)
            if(layer STREQUAL "ui")
                list(FIND VANTREL_UI_DIRS ${dir} isUiDir)
                if(isUiDir GREATER -1 OR uiPos GREATER -1)
                    list(APPEND files ${f})
                endif()
            elseif(uiPos EQUAL -1)
                list(APPEND files ${f})
            endif()
        endforeach()
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# vantrel_layer_of(<out-var> <relative-path>) tells which layer a path belongs to.
function(vantrel_layer_of out path)
    string(FIND "${path}" "/ui/" uiPos)
    string(REGEX MATCH "^[^/]+" top "${path}")
    list(FIND VANTREL_UI_DIRS "${top}" isUi)
    list(FIND VANTREL_RENDER_DIRS "${top}" isRender)
    if(uiPos GREATER -1 OR isUi GREATER -1 OR top STREQUAL "app")
        set(${out} ui PARENT_SCOPE)
    elseif(isRender GREATER -1)
        set(${out} render PARENT_SCOPE)
    else()
        set(${out} core PARENT_SCOPE)
    endif()
endfunction()
