# SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package a school's administrator installs with apt: ./build.sh package
include(GNUInstallDirs)

# Debian wants the changelog and the manual pages compressed, without a timestamp inside.
# A third argument names the installed file, without its .gz: a translated page keeps the
# name of the one it translates.
set(compressed_files)
function(install_compressed source destination)
    get_filename_component(name ${source} NAME)
    set(installed ${name})
    if(ARGC GREATER 2)
        set(installed ${ARGV2})
    endif()
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/${source} > ${compressed}
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${source}
        VERBATIM)
    install(FILES ${compressed} DESTINATION ${destination} RENAME ${installed}.gz)
    set(compressed_files ${compressed_files} ${compressed} PARENT_SCOPE)
endfunction()

install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install_compressed(changelog ${CMAKE_INSTALL_DOCDIR})
install_compressed(lecture-cles.1 ${CMAKE_INSTALL_MANDIR}/man1)
install_compressed(../bilan/lecture-cles-bilan.1 ${CMAKE_INSTALL_MANDIR}/man1)
install_compressed(../bilan/lecture-cles-bilan.fr.1 ${CMAKE_INSTALL_MANDIR}/fr/man1
    lecture-cles-bilan.1)
add_custom_target(compressed_files ALL DEPENDS ${compressed_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lecture-cles)
set(CPACK_PACKAGE_CONTACT
    "Lecture de clés maintainers <maintainers@users.noreply.c-seed-72aad46e.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "training to read notes in every clef")
# CPack puts the summary first and indents these paragraphs as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Lecture de clés shows eight notes on a staff for a few seconds; the pupil
then names them from left to right and gets a grade out of 20. It trains
the treble, bass and C clefs and the grand staff, at five levels. Each
pupil's tallies are kept in a results file.

Bilan des résultats shows a teacher the results files as tables and
charts of progress per clef and level, and exports them as CSV, PDF or
spreadsheet workbooks (.xlsx).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from the binaries; the fonts stand in for the ones the window was drawn with,
# and Qt's French translation puts the dialogs' own texts in French.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, fonts-liberation2, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
