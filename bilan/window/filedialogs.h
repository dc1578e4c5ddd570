// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace bilan {

struct DocumentName;

// The window's file dialogs start in the folder the teacher last used, remembered between
// launches, else in `fallback` when it exists, else in the user's Documents.
QString startFolder(const QString& fallback = {});

// Asks where to write a kind of file, suggesting `suggestedName`. The kind's extension is added
// when the teacher types none. Empty when the teacher cancels.
QString askSavePath(QWidget* parent, const DocumentName& kind, const QString& suggestedName);

// Asks for files to open, starting in startFolder(fallback).
QStringList askOpenPaths(QWidget* parent, const QString& title, const QString& filter,
                         const QString& fallback);

} // namespace bilan
