// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classdocument.h"

#include "recentclasses.h"

namespace bilan {

namespace {

// What a class file keeps of the filters: not the pupils chosen.
TallyFilter keptFilters(TallyFilter filters) {
    filters.pupil = -1;
    filters.sources.clear();
    return filters;
}

} // namespace

ClassDocument::ClassDocument(QObject* parent) : QObject(parent) {
    connect(&undo_, &QUndoStack::cleanChanged, this, &ClassDocument::update);
}

// A stack destroyed with changes says it is no longer clean, to a window being destroyed.
ClassDocument::~ClassDocument() {
    disconnect(&undo_, nullptr, this, nullptr);
}

QString ClassDocument::name() const {
    return path_.isEmpty() ? QStringLiteral("Nouvelle classe") : classDisplayName(path_);
}

void ClassDocument::reset(const QString& path, const TallyFilter& filters) {
    undo_.clear();
    changedOutsideUndo_ = false;
    saved(path, filters);
}

void ClassDocument::adopt(const QString& path, const TallyFilter& filters) {
    path_ = path;
    savedFilters_ = shownFilters_ = keptFilters(filters);
    update();
}

void ClassDocument::saved(const QString& path, const TallyFilter& filters) {
    undo_.setClean();
    changedOutsideUndo_ = false;
    adopt(path, filters);
}

void ClassDocument::markChanged() {
    changedOutsideUndo_ = true;
    update();
}

void ClassDocument::filtersShown(const TallyFilter& filters) {
    shownFilters_ = keptFilters(filters);
    update();
}

void ClassDocument::update() {
    // A class never saved is not asked about for the filters alone: looking at one's own
    // results is no change to keep.
    modified_ = !undo_.isClean() || changedOutsideUndo_ ||
                (!path_.isEmpty() && shownFilters_ != savedFilters_);
    emit changed();
}

} // namespace bilan
