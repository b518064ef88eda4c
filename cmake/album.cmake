# album_library(<name> [CATEGORY <category>] [DEPS targets...])
# A folder of the code base is one static library named album_<name> (a `/` in the name
# becomes `_`: platform/dao is album_platform_dao); its sources are the .cpp and .h files of
# the folder (not of sub-folders that are libraries of their own), and its dependencies are
# declared here so that an include pointing the wrong way fails to build. Its log category
# is album.<category>, by default the name with `.` for `/`.
function(album_library name)
    cmake_parse_arguments(AL "" "CATEGORY" "DEPS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(NOT srcs)
        set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    endif()
    string(REPLACE "/" "_" target "album_${name}")
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${AL_DEPS})
    if(AL_CATEGORY)
        set(category "${AL_CATEGORY}")
    else()
        string(REPLACE "/" "." category "${name}")
    endif()
    target_compile_definitions(${target} PRIVATE ALBUM_CATEGORY="album.${category}")
endfunction()

# album_liees(<out> targets...): the targets given and every target they link, directly or
# through others.
function(album_liees out)
    set(todo ${ARGN})
    set(vues)
    while(todo)
        list(POP_FRONT todo t)
        if(NOT TARGET "${t}" OR "${t}" IN_LIST vues)
            continue()
        endif()
        list(APPEND vues ${t})
        get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
        if(libs)
            list(APPEND todo ${libs})
        endif()
    endwhile()
    set(${out} ${vues} PARENT_SCOPE)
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
    # The test support, with the parts of the libraries the program links (tests/CMakeLists).
    target_link_libraries(${exe} PRIVATE album_testsupport_base ${AT_DEPS})
    album_liees(liees ${AT_DEPS})
    get_property(supports GLOBAL PROPERTY ALBUM_SUPPORTS)
    foreach(paire ${supports})
        string(REPLACE ":" ";" paire "${paire}")
        list(GET paire 0 bibliotheque)
        list(GET paire 1 part)
        if(bibliotheque IN_LIST liees)
            target_link_libraries(${exe} PRIVATE ${part})
        endif()
    endforeach()
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${exe}
        DISCOVERY_TIMEOUT 120
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ALBUMKIT_DATA=${CMAKE_BINARY_DIR}/data"
                   TIMEOUT 300)
endfunction()
include(GoogleTest)
