# The Debian package a school's administrator installs with apt: ./build.sh package
include(GNUInstallDirs)

set(doc_dir ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${doc_dir})
# Debian wants a compressed changelog beside the copyright file, without a timestamp inside.
set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
    COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/changelog > ${changelog_gz}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
    VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} DESTINATION ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lecture-cles)
set(CPACK_PACKAGE_CONTACT
    "Lecture de clés maintainers <maintainers@users.noreply.c-seed-72aad46e.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "training to read notes in every clef")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "training to read notes in every clef
 Lecture de clés shows eight notes on a staff for a few seconds; the pupil
 then names them from left to right and gets a grade out of 20. It trains
 the treble, bass and C clefs and the grand staff, at five levels. Each
 pupil's tallies are kept in a results file.
 .
 Bilan des résultats shows a teacher the results files as tables and
 charts of progress per clef and level, and exports them as CSV or PDF.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from the binaries; the fonts stand in for the ones the window was drawn with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, fonts-liberation2")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
