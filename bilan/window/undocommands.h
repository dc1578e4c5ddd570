// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QStringList>
#include <QUndoCommand>

namespace bilan {

class SourceSet;

// The teacher's changes to a class, undone and done again by the paths of the files they
// touched, never by a row: files come and go between a change and its undoing.

// Names a pupil; to another pupil's name, merges the two, and undoing parts them again.
class RenamePupil : public QUndoCommand {
  public:
    RenamePupil(SourceSet& sources, const QString& pupil, const QString& name);
    void undo() override;
    void redo() override;

  private:
    SourceSet& sources_;
    QString pupil_;
    QString name_;
    QStringList paths_;
    QMap<QString, QString> before_;
    QMap<QString, QString> after_;
    bool done_ = false;
};

// Closes the files at `paths`: a pupil's, or one file.
class CloseFiles : public QUndoCommand {
  public:
    CloseFiles(SourceSet& sources, const QStringList& paths, const QString& text);
    void undo() override;
    void redo() override;

  private:
    SourceSet& sources_;
    QStringList paths_;
    QMap<QString, QString> names_;
};

// Reads files again with the date forms picked for them, by path.
class PickDateForms : public QUndoCommand {
  public:
    PickDateForms(SourceSet& sources, const QMap<QString, int>& forms);
    void undo() override;
    void redo() override;

  private:
    SourceSet& sources_;
    QMap<QString, int> before_;
    QMap<QString, int> after_;
};

} // namespace bilan
