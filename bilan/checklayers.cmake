# SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source of the view names a header by a path: every layer includes headers by their
# name alone, so that only its own folder and the include folders of the libraries it links can
# answer, and a lower layer cannot reach a higher one's headers, not even by "../window/x.h".
# Run as: cmake -DROOT=folder -DSTAMP=file -P checklayers.cmake
file(GLOB_RECURSE SOURCES "${ROOT}/*.h" "${ROOT}/*.cpp")
set(found "")
foreach(source IN LISTS SOURCES)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
        if(line MATCHES "#[ \t]*include[ \t]*\"[^\"]*/" OR line MATCHES "#[ \t]*include[ \t]*[<\"][^>\"]*\\.\\.")
            string(APPEND found "\n  ${source}: ${line}")
        endif()
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "A header named by a path, which could reach across the view's layers "
                        "(name it alone, from a library the layer links):${found}")
endif()
file(TOUCH "${STAMP}")
