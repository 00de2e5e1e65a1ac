# The fixtures and fakes the tests share, a library of their own; the fuzz
# targets build their fixtures from it too.
if(NOT TARGET vantrel_testsupport)
    set(SUPPORT_DIR ${CMAKE_CURRENT_LIST_DIR})
    file(GLOB_RECURSE SUPPORT_SOURCES CONFIGURE_DEPENDS ${SUPPORT_DIR}/*.cpp ${SUPPORT_DIR}/*.h)
    add_library(vantrel_testsupport STATIC ${SUPPORT_SOURCES})
    target_include_directories(vantrel_testsupport PUBLIC ${SUPPORT_DIR}/..)
    target_link_libraries(vantrel_testsupport PUBLIC vantrel_core Qt6::Test)
endif()
