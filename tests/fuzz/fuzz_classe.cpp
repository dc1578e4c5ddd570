// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of ".classe" files: whatever a class file holds, it is
// read as a class or refused with a sentence, and a class read from it saves and reads back
// as itself.
#include "classfile.h"
#include "scratch.h"

#include <QFile>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::scratchFolder() + QStringLiteral("/lue.classe");
    {
        QFile file(path);
        fuzz::check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fuzz::check(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
                    static_cast<qint64>(size));
    }
    const bilan::LoadedClass loaded = bilan::loadClass(path);
    if (!loaded.problem.isEmpty()) {
        fuzz::check(loaded.classe == bilan::Classe());
        return 0;
    }
    const QString copy = fuzz::scratchFolder() + QStringLiteral("/copie.classe");
    fuzz::check(bilan::saveClass(loaded.classe, copy).isEmpty());
    const bilan::LoadedClass again = bilan::loadClass(copy);
    fuzz::check(again.problem.isEmpty());
    fuzz::check(again.classe == loaded.classe);
    return 0;
}
