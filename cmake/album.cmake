# album_library(<name> [CATEGORY <category>] [DEPS targets...])
# A folder of the code base is one static library named album_<name> (a `/` in the name
# becomes `_`: platform/dao is album_platform_dao); its sources are the .cpp and .h files of
# the folder (not of sub-folders that are libraries of their own). DEPS lists every library
# whose headers it includes, and only those: the test `inclusions` (scripts/inclusions.py,
# run by `make test`) fails on an include of a library not listed there, and on a listed
# library of ours that no include uses. Its log category is album.<category>, by default the
# name with `.` for `/`.
function(album_library name)
    cmake_parse_arguments(AL "" "CATEGORY" "DEPS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(NOT srcs)
        set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    endif()
    string(REPLACE "/" "_" target "album_${name}")
    add_library(${target} STATIC ${srcs})
    album_entetes(${target} ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${AL_DEPS})
    album_declarer(${target} ${CMAKE_CURRENT_SOURCE_DIR} ${AL_DEPS})
    if(AL_CATEGORY)
        set(category "${AL_CATEGORY}")
    else()
        string(REPLACE "/" "." category "${name}")
    endif()
    target_compile_definitions(${target} PRIVATE ALBUM_CATEGORY="album.${category}")
endfunction()

# album_entetes(<target> <folder>): the headers a target's code may include are its own
# folder's and those of the libraries it links, each written from src/ ("shared/albumcourant.h").
# So its include path is not src/ but a folder of its own in the build tree holding one link,
# at the folder's place under src/, to its folder; the libraries it links hand theirs on. An
# include of a library the target does not link is then not found: the compiler refuses it
# (the test `inclusions` goes further: each library it includes must be declared directly).
function(album_entetes target dossier)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${dossier})
    set(racine ${CMAKE_BINARY_DIR}/entetes/${target})
    get_filename_component(parent ${racine}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${dossier} ${racine}/${rel} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${racine})
endfunction()

# album_declarer(<target> <folder> deps...): records which folder of src/ a target is made of
# and the libraries it declares, for the include check (album_ecrire_declarations).
function(album_declarer target dossier)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${dossier})
    set(notres)
    foreach(d ${ARGN})
        if(d MATCHES "^album_")
            list(APPEND notres ${d})
        endif()
    endforeach()
    list(JOIN notres " " notres)
    set_property(GLOBAL APPEND PROPERTY ALBUM_DECLARATIONS "${target} ${rel} ${notres}")
endfunction()

# album_ecrire_declarations(<file>): one line per target of src/: its name, its folder, the
# libraries of ours it declares.
function(album_ecrire_declarations fichier)
    get_property(lignes GLOBAL PROPERTY ALBUM_DECLARATIONS)
    list(JOIN lignes "\n" texte)
    file(CONFIGURE OUTPUT ${fichier} CONTENT "${texte}\n")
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
