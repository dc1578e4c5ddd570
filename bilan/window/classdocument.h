// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tallyfilter.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

namespace bilan {

// The class open in the window, as a document: where it is saved, the changes that can be
// undone, and whether it holds changes not saved. The undo stack's clean state is the saved
// one; files added, terms set and, for a class saved already, its clef, level and period are
// changes too.
class ClassDocument : public QObject {
    Q_OBJECT
  public:
    explicit ClassDocument(QObject* parent = nullptr);
    ~ClassDocument() override;

    QUndoStack* undoStack() { return &undo_; }
    const QString& path() const { return path_; } // empty for a class never saved
    QString name() const;                         // « Nouvelle classe » for one never saved
    bool isModified() const { return modified_; }

    // Another class, as read from `path` (empty for a new class) with `filters`, unchanged.
    void reset(const QString& path, const TallyFilter& filters);
    // The class read from `path`, its changes so far kept.
    void adopt(const QString& path, const TallyFilter& filters);
    void saved(const QString& path, const TallyFilter& filters);
    // Files opened into the class, the school's terms set: changes that cannot be undone.
    void markChanged();
    void filtersShown(const TallyFilter& filters);

  signals:
    void changed(); // its name or whether it is modified

  private:
    void update();

    QUndoStack undo_;
    QString path_;
    TallyFilter savedFilters_; // the parts a class file keeps
    TallyFilter shownFilters_;
    bool changedOutsideUndo_ = false;
    bool modified_ = false;
};

} // namespace bilan
