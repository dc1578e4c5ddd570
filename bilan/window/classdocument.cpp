// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classdocument.h"

#include "recentclasses.h"

namespace bilan {

namespace {

// What a class file keeps of the filters: the days of a preset are those of the day it opens.
TallyFilter keptFilters(const TallyFilter& filters) {
    TallyFilter kept;
    kept.cle = filters.cle;
    kept.niveau = filters.niveau;
    kept.period = filters.period;
    if (!filters.period) {
        kept.from = filters.from;
        kept.to = filters.to;
    }
    return kept;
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
    filesAdded_ = false;
    saved(path, filters);
}

void ClassDocument::adopt(const QString& path, const TallyFilter& filters) {
    path_ = path;
    savedFilters_ = shownFilters_ = keptFilters(filters);
    update();
}

void ClassDocument::saved(const QString& path, const TallyFilter& filters) {
    undo_.setClean();
    filesAdded_ = false;
    adopt(path, filters);
}

void ClassDocument::filesAdded() {
    filesAdded_ = true;
    update();
}

void ClassDocument::filtersShown(const TallyFilter& filters) {
    shownFilters_ = keptFilters(filters);
    update();
}

void ClassDocument::update() {
    // A class never saved is not asked about for the filters alone: looking at one's own
    // results is no change to keep.
    modified_ =
        !undo_.isClean() || filesAdded_ || (!path_.isEmpty() && shownFilters_ != savedFilters_);
    emit changed();
}

} // namespace bilan
