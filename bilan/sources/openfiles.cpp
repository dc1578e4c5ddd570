// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "openfiles.h"

#include "nativepath.h"
#include "pupilname.h"
#include "tallytext.h"

#include <algorithm>
#include <limits>

namespace bilan {

namespace {

// Two paths or links that reach one file give the same key. For example, device 2049 and inode 131
// give "2049:131".
QString identityKey(FileIdentity identity) {
    return QStringLiteral("%1:%2").arg(identity.device).arg(identity.inode);
}

} // namespace

int OpenFiles::indexOf(const QString& path) const {
    return byPath_.value(path, -1);
}

bool OpenFiles::holds(FileIdentity identity) const {
    return byIdentity_.contains(identityKey(identity));
}

QStringList OpenFiles::paths() const {
    QStringList paths;
    paths.reserve(static_cast<qsizetype>(sources_.size()));
    for (const auto& source : sources_) {
        paths << source->path();
    }
    return paths;
}

QStringList OpenFiles::namedPaths() const {
    QStringList paths;
    for (const auto& source : sources_) {
        if (named_.contains(source->path())) {
            paths << source->path();
        }
    }
    return paths;
}

bool OpenFiles::open(const QString& path, bool named, int dateForm) {
    if (byPath_.contains(path)) {
        ++duplicates_;
        return false;
    }
    // Source numbers are `uint32`, so no more than that many sources are opened.
    if (sources_.size() >= std::numeric_limits<std::uint32_t>::max()) {
        return false; // beyond memory long before
    }
    // The file is read here only to learn its identity. A file that cannot be read has no identity
    // to compare, so it is opened under its path.
    if (const ReadableFile file(path);
        file.state() == FileState::Read && byIdentity_.contains(identityKey(file.identity()))) {
        ++duplicates_;
        return false;
    }
    // The new source's number is the size before it is pushed, so it is the last index.
    const std::size_t s = sources_.size();
    sources_.push_back(std::make_unique<Source>(path, static_cast<std::uint32_t>(s), locale_));
    // The date form is picked before the first load, so that load already uses it.
    if (dateForm >= 0) {
        sources_.back()->pickDateForm(dateForm);
    }
    sources_.back()->load();
    byPath_.insert(path, static_cast<int>(s));
    // A name's bytes that are not UTF-8 show as "�", as everywhere a person reads them.
    autoNames_ << displayedPath(pupilName(path));
    if (named) {
        named_.insert(path);
    }
    // This runs after `load`, because the identity comes from that read.
    identify(s);
    // The labels depend on every path, so they are worked out again at the next `labels()` call.
    labelled_ = false;
    return true;
}

void OpenFiles::identify(std::size_t s) {
    // Only a file that was read has an identity worth indexing.
    if (sources_[s]->reading()->state == FileState::Read) {
        byIdentity_.insert(identityKey(sources_[s]->identity()), static_cast<int>(s));
    }
}

void OpenFiles::close(std::vector<int> indices) {
    // Sorting and removing duplicates, then erasing from the highest index down, keeps each lower
    // index valid. For example, {3, 1, 3} becomes {1, 3}; erasing 3 and then 1 turns sources 0, 2
    // and 4 into 0, 1 and 2.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    if (indices.empty()) {
        return;
    }
    for (auto s = indices.rbegin(); s != indices.rend(); ++s) {
        named_.remove(sources_[*s]->path());
        sources_.erase(sources_.begin() + *s);
        autoNames_.removeAt(*s);
    }
    // The sources after a closed one move down: their tallies follow.
    byPath_.clear();
    // Both maps hold positions, and every position after the first one closed has shifted, so both
    // maps are rebuilt.
    byIdentity_.clear();
    for (std::size_t s = 0; s < sources_.size(); ++s) {
        sources_[s]->renumber(static_cast<std::uint32_t>(s));
        byPath_.insert(sources_[s]->path(), static_cast<int>(s));
        identify(s);
    }
    labelled_ = false;
}

bool OpenFiles::reload(int s) {
    Source& source = *sources_[static_cast<std::size_t>(s)];
    const FileIdentity before = source.identity();
    const bool changed = source.load();
    // A file replaced at the same path changes its identity. The old key is dropped, and the new
    // key is added only if the file was read.
    if (source.identity() != before) {
        byIdentity_.remove(identityKey(before));
        identify(static_cast<std::size_t>(s));
    }
    return changed;
}

const QStringList& OpenFiles::labels() const {
    if (!labelled_) {
        // The labels are computed lazily from all the paths and cached in mutable members until
        // the next `open` or `close`.
        labels_ = sourceLabels(paths());
        labelled_ = true;
    }
    return labels_;
}

} // namespace bilan
