#include "sourceset.h"

#include "nativepath.h"
#include "tallytext.h"

#include <algorithm>
#include <limits>

namespace bilan {

SourceSet::SourceSet(const QLocale& locale, QObject* parent) : QObject(parent), locale_(locale) {}

bool SourceSet::add(const QString& path) {
    const QString absolute = absolutePath(path);
    const bool known = std::any_of(sources_.begin(), sources_.end(),
                                   [&](const Source* s) { return s->path() == absolute; });
    if (known || sources_.size() > std::numeric_limits<std::uint16_t>::max()) {
        return false;
    }
    auto* source = new Source(absolute, static_cast<std::uint16_t>(sources_.size()), locale_, this);
    sources_.push_back(source);
    source->load();
    connect(source, &Source::changed, this, [this] {
        gather();
        emit changed();
    });
    QStringList paths;
    for (const Source* s : sources_) {
        paths << s->path();
    }
    labels_ = sourceLabels(paths);
    gather();
    emit changed();
    return true;
}

int SourceSet::unreadCount() const {
    int count = 0;
    for (const Source* s : sources_) {
        count += s->outcome().unreadCount;
    }
    return count;
}

void SourceSet::gather() {
    tallies_.clear();
    tallies_.shrink_to_fit();
    if (sources_.size() < 2) {
        return;
    }
    std::size_t size = 0;
    for (const Source* s : sources_) {
        size += s->outcome().tallies.size();
    }
    tallies_.reserve(size);
    for (const Source* s : sources_) {
        tallies_.insert(tallies_.end(), s->outcome().tallies.begin(), s->outcome().tallies.end());
    }
}

} // namespace bilan
