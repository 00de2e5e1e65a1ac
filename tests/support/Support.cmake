# The fixtures and fakes the tests share, a library of their own; the fuzz
# targets build their fixtures from it too, against the core library named by
# VANTREL_SUPPORT_CORE when set (fuzz/CMakeLists.txt).
if(NOT TARGET vantrel_testsupport)
    if(NOT VANTREL_SUPPORT_CORE)
        set(VANTREL_SUPPORT_CORE vantrel_core)
    endif()
    set(SUPPORT_DIR ${CMAKE_CURRENT_LIST_DIR})
    file(GLOB_RECURSE SUPPORT_SOURCES CONFIGURE_DEPENDS ${SUPPORT_DIR}/*.cpp ${SUPPORT_DIR}/*.h)
    add_library(vantrel_testsupport STATIC ${SUPPORT_SOURCES})
    target_include_directories(vantrel_testsupport PUBLIC ${SUPPORT_DIR}/..)
    target_link_libraries(vantrel_testsupport PUBLIC ${VANTREL_SUPPORT_CORE} Qt6::Test)
    if(VANTREL_PCH)
        vantrel_precompile(vantrel_testsupport core TEST)
    endif()
endif()
