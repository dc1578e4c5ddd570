# SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
# SPDX-License-Identifier: GPL-3.0-or-later
# Qt's headers cost most of every compile: each target that uses Qt takes them from one header
# precompiled once for all targets that use the same Qt modules. A target gets only the modules
# it links, so that a library on Qt Core still fails to build when it includes Qt Gui.
#   precompile_qt_headers()   after every target is defined

# The Qt modules `target` links, through our own libraries too, in `result`.
function(qt_modules_of target result)
    set(modules)
    set(seen)
    set(pending ${target})
    while(pending)
        list(POP_FRONT pending item)
        if(item IN_LIST seen OR NOT TARGET ${item})
            continue()
        endif()
        list(APPEND seen ${item})
        if(item MATCHES "^Qt6::(Core|Gui|Widgets|Test)$")
            list(APPEND modules ${CMAKE_MATCH_1})
            continue()
        endif()
        get_target_property(imported ${item} IMPORTED)
        if(imported)
            continue()
        endif()
        get_target_property(links ${item} LINK_LIBRARIES)
        get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
        foreach(link IN LISTS links interface)
            if(link AND NOT link MATCHES "^\\$<")
                list(APPEND pending ${link})
            endif()
        endforeach()
    endwhile()
    set(${result} ${modules} PARENT_SCOPE)
endfunction()

function(targets_below directory result)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        targets_below(${subdirectory} below)
        list(APPEND targets ${below})
    endforeach()
    set(${result} ${targets} PARENT_SCOPE)
endfunction()

# The headers of Qt module `module` that the project's sources include, in `result`: a
# header of the whole module would cost more to load than it saves.
function(used_qt_headers module result)
    get_property(scanned GLOBAL PROPERTY qt_headers_included SET)
    if(NOT scanned)
        set(included)
        foreach(folder drill results staff midi app display bilan tests)
            file(GLOB_RECURSE sources ${CMAKE_SOURCE_DIR}/${folder}/*.cpp
                 ${CMAKE_SOURCE_DIR}/${folder}/*.h)
            foreach(source IN LISTS sources)
                file(STRINGS ${source} lines REGEX "^#include <Q[A-Za-z]+>")
                list(TRANSFORM lines REPLACE "^#include <(Q[A-Za-z]+)>.*" "\\1")
                list(APPEND included ${lines})
            endforeach()
        endforeach()
        list(REMOVE_DUPLICATES included)
        list(SORT included)
        set_property(GLOBAL PROPERTY qt_headers_included ${included})
    endif()
    get_property(included GLOBAL PROPERTY qt_headers_included)
    get_target_property(folders Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
    list(FILTER folders INCLUDE REGEX "/Qt${module}$")
    set(headers)
    foreach(header IN LISTS included)
        if(EXISTS ${folders}/${header})
            list(APPEND headers <${header}>)
        endif()
    endforeach()
    set(${result} ${headers} PARENT_SCOPE)
endfunction()

# One header target per set of modules, named after them.
function(qt_header_target modules result)
    list(JOIN modules _ suffix)
    string(TOLOWER "qt_headers_${suffix}" name)
    if(NOT TARGET ${name})
        set(source ${CMAKE_BINARY_DIR}/precompiled/${name}.cpp)
        file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled Qt headers alone.\n")
        add_library(${name} STATIC ${source})
        set(headers)
        set(libraries)
        foreach(module IN LISTS modules)
            used_qt_headers(${module} used)
            list(APPEND headers ${used})
            list(APPEND libraries Qt6::${module})
        endforeach()
        target_link_libraries(${name} PRIVATE ${libraries})
        drop_test_folders(${name})
        unoptimised_sanitized_tests(${name})
        target_precompile_headers(${name} PRIVATE ${headers})
        set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    endif()
    set(${result} ${name} PARENT_SCOPE)
endfunction()

# The test library defines each test's source and build folders, which differ from one folder
# of tests to the next and would each need a header of their own. They only serve to look data
# up through QFINDTESTDATA, which no test does.
function(drop_test_folders target)
    qt_modules_of(${target} modules)
    if(Test IN_LIST modules)
        target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
    endif()
endfunction()

# Under the sanitizers the tests' own code, and the headers only they use, are compiled without
# optimisation: it drives the code under test, compiled at -O1 as before, and clang gives the same
# warnings and checks at any level, in two thirds of the time. A precompiled header must share
# its users' level.
function(unoptimised_sanitized_tests target)
    qt_modules_of(${target} modules)
    if(LECTURE_CLES_SANITIZE AND Test IN_LIST modules)
        target_compile_options(${target} PRIVATE -O0)
    endif()
endfunction()

# moc's one file per target is almost always empty (the tests include their moc output), and
# loading the precompiled headers cost it more than a second of the compiler's time each.
function(skip_headers_for_empty_moc target)
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
        return()
    endif()
    get_target_property(folder ${target} BINARY_DIR)
    set_source_files_properties(${folder}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

function(precompile_qt_headers)
    targets_below(${CMAKE_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(options ${target} COMPILE_OPTIONS)
        # The fuzz targets are compiled with other flags than the rest; the code they reach,
        # instrumented with -fsanitize=fuzzer-no-link, is not.
        if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$" OR
           options MATCHES "(^|;)-fsanitize=fuzzer(;|$)")
            continue()
        endif()
        qt_modules_of(${target} found)
        if(NOT found)
            continue()
        endif()
        # Every module needs Core, Widgets needs Gui; Gui without Widgets is rare enough to go
        # without.
        if(Widgets IN_LIST found)
            set(modules Core Gui Widgets)
        elseif(Gui IN_LIST found)
            continue()
        else()
            set(modules Core)
        endif()
        if(Test IN_LIST found)
            list(APPEND modules Test)
        endif()
        qt_header_target("${modules}" headers)
        target_precompile_headers(${target} REUSE_FROM ${headers})
        drop_test_folders(${target})
        unoptimised_sanitized_tests(${target})
        skip_headers_for_empty_moc(${target})
    endforeach()
endfunction()
