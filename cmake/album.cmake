# album_library(<name> [DEPS targets...])
# A folder of the code base is one static library named album_<name>; its sources are the
# .cpp and .h files of the folder (not of sub-folders that are libraries of their own), and
# its dependencies are declared here so that an include pointing the wrong way fails to build.
function(album_library name)
    cmake_parse_arguments(AL "" "" "DEPS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(NOT srcs)
        set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    endif()
    add_library(album_${name} STATIC ${srcs})
    target_include_directories(album_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(album_${name} PUBLIC ${AL_DEPS})
    string(REPLACE "/" "." category "${name}")
    target_compile_definitions(album_${name} PRIVATE ALBUM_CATEGORY="album.${category}")
endfunction()

# album_tests(<folder> [DEPS targets...]): one test program per folder of tests/, made of
# every test_*.cpp in it, run by CTest case by case, offscreen.
function(album_tests folder)
    cmake_parse_arguments(AT "" "" "DEPS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
    if(NOT srcs)
        return()
    endif()
    string(REPLACE "/" "_" exe "tests_${folder}")
    add_executable(${exe} ${srcs})
    target_link_libraries(${exe} PRIVATE album_testsupport ${AT_DEPS})
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${exe}
        DISCOVERY_TIMEOUT 120
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ALBUMKIT_DATA=${CMAKE_BINARY_DIR}/data"
                   TIMEOUT 300)
endfunction()
include(GoogleTest)
