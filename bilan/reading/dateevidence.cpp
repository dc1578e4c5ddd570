// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateevidence.h"

#include "dateform.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace bilan {

namespace {

// A form that misses this many more lines than the best one is no longer tried on each line;
// it comes back if a line shows up that no form still tried reads.
constexpr int pruneMargin = 64;
// prune runs once every 1024 dated lines, as counted by dated_.
constexpr int pruneEvery = 1024;
// No more forms than this are tracked; at the cap, add reads unmatched lines without counting
// them.
constexpr std::size_t maxCandidates = 32;
constexpr std::int64_t secondsPerDay = 86400;

// A moment counts seconds from Julian day 0 in 64 bits, since days times 86400 overflow an int:
// day 2460000 at 01:00 gives 212544003600.
std::int64_t momentOf(int jour, int secondes) {
    return static_cast<std::int64_t>(jour) * secondsPerDay + secondes;
}

} // namespace

std::int64_t latestMoment(const QDateTime& written) {
    // Whole seconds of the local time, milliseconds dropped, then one day added.
    const QDateTime local = written.toLocalTime();
    return momentOf(static_cast<int>(local.date().toJulianDay()),
                    local.time().msecsSinceStartOfDay() / 1000) +
           secondsPerDay;
}

DateEvidence::DateEvidence(std::vector<int> preferred, std::int64_t latest)
    : latest_(latest), preferredRank_(preferred.size()), preferred_(std::move(preferred)) {
    for (std::size_t i = 0; i < preferred_.size(); ++i) {
        preferredRank_[preferred_[i]] = static_cast<int>(i);
    }
}

bool DateEvidence::add(const char* begin, const char* end, const std::vector<int>& rank, int& jour,
                       int& secondes) {
    // Counted before discover runs, which takes dated_ - 1 as the number of lines a new form
    // missed.
    ++dated_;
    const std::vector<DateForm>& forms = allDateForms();
    int hits = 0;
    // Each tracked form reads the line; a hit counts a step back when it is earlier than that
    // form's last reading, and a lateness when it passes latest_.
    for (Candidate& c : candidates_) {
        int j = 0;
        int s = 0;
        c.hit = forms[c.form].read(begin, end, j, s);
        if (c.hit) {
            c.moment = momentOf(j, s);
            c.backward += c.moment < c.last ? 1 : 0;
            c.tooLate += c.moment > latest_ ? 1 : 0;
            c.last = c.moment;
            ++hits;
        } else {
            ++c.missed;
        }
    }
    // No hit: look for new forms; several hits: record the pairs that read the line differently. A
    // single hit has nothing to compare.
    if (hits == 0) {
        discover(begin, end);
    } else if (hits > 1) {
        noteDisagreements(begin, end);
    }
    if (dated_ % pruneEvery == 0) {
        prune();
    }
    const Candidate* first = nullptr;
    for (const Candidate& c : candidates_) {
        // The hit that `rank` puts lowest wins; `rank` is indexed by form and must cover every
        // form a candidate holds.
        if (c.hit && (!first || rank[c.form] < rank[first->form])) {
            first = &c;
        }
    }
    if (first) {
        // 212544003600 splits back into day 2460000 and 3600 seconds.
        jour = static_cast<int>(first->moment / secondsPerDay);
        secondes = static_cast<int>(first->moment % secondsPerDay);
        return true;
    }
    // Below the cap, discover has tried every preferred form on this line and found none that
    // reads it.
    if (candidates_.size() < maxCandidates) {
        return false; // every form was tried
    }
    // Too many forms tried already: read without counting.
    for (const int form : preferred_) {
        if (forms[form].read(begin, end, jour, secondes)) {
            return true;
        }
    }
    return false;
}

void DateEvidence::discover(const char* begin, const char* end) {
    const std::vector<DateForm>& forms = allDateForms();
    for (const int form : preferred_) {
        if (candidates_.size() >= maxCandidates) {
            return;
        }
        int j = 0;
        int s = 0;
        // Only forms not tracked yet are tried; one that reads the line starts with every earlier
        // line missed: on the 10th dated line, missed is 9.
        const bool tried = std::any_of(candidates_.begin(), candidates_.end(),
                                       [form](const Candidate& c) { return c.form == form; });
        if (!tried && forms[form].read(begin, end, j, s)) {
            // Untried on the earlier lines: counted as missing them.
            const std::int64_t moment = momentOf(j, s);
            candidates_.push_back(
                {form, dated_ - 1, 0, moment > latest_ ? 1 : 0, moment, moment, true});
        }
    }
    noteDisagreements(begin, end);
}

void DateEvidence::noteDisagreements(const char* begin, const char* end) {
    for (std::size_t a = 0; a < candidates_.size(); ++a) {
        for (std::size_t b = a + 1; b < candidates_.size(); ++b) {
            const Candidate& x = candidates_[a];
            const Candidate& y = candidates_[b];
            if (x.hit && y.hit && x.moment != y.moment && !disagree(x.form, y.form)) {
                // Each pair is stored once, the lower form first; example_ keeps the first line on
                // which any pair differs.
                disagreeing_.emplace_back(std::min(x.form, y.form), std::max(x.form, y.form));
                if (example_.isEmpty()) {
                    example_ = QByteArray(begin, end - begin);
                }
            }
        }
    }
}

void DateEvidence::prune() {
    if (candidates_.empty()) {
        return;
    }
    // fewest is the best form's error count, the first in the ranking.
    int fewest = std::numeric_limits<int>::max();
    for (const Candidate& c : candidates_) {
        fewest = std::min(fewest, errors(c));
    }
    // A form that has read every line alike with the others tells nothing the best one does
    // not; should a line come that only it reads, it comes back.
    const int best = ranked(-1).front()->form;
    const auto agrees = [this](int form) {
        return std::none_of(disagreeing_.begin(), disagreeing_.end(), [form](const auto& pair) {
            return pair.first == form || pair.second == form;
        });
    };
    // A dropped form loses its counts: if discover brings it back, all earlier lines count as
    // missed.
    std::erase_if(candidates_, [&](const Candidate& c) {
        return errors(c) > fewest + pruneMargin || (c.form != best && agrees(c.form));
    });
}

bool DateEvidence::disagree(int a, int b) const {
    const std::pair pair(std::min(a, b), std::max(a, b));
    return std::find(disagreeing_.begin(), disagreeing_.end(), pair) != disagreeing_.end();
}

// Sorted by errors, then the picked form ahead of its equals, then the preferred order; a picked
// value of -1 matches no form.
std::vector<const DateEvidence::Candidate*> DateEvidence::ranked(int picked) const {
    std::vector<const Candidate*> order;
    for (const Candidate& c : candidates_) {
        order.push_back(&c);
    }
    std::sort(order.begin(), order.end(), [&](const Candidate* a, const Candidate* b) {
        return std::tuple(errors(*a), a->form != picked, preferredRank_[a->form]) <
               std::tuple(errors(*b), b->form != picked, preferredRank_[b->form]);
    });
    return order;
}

std::vector<int> DateEvidence::ranking(int picked) const {
    std::vector<int> order;
    for (const Candidate* c : ranked(picked)) {
        order.push_back(c->form);
    }
    // Tracked forms come first in ranked order, then every preferred form; a form's first
    // appearance sets its position, so untracked forms follow in preferred order. Ranked 5, 2 and
    // preferred 2, 0, 5, 1 give rank[5] 0, rank[2] 1, rank[0] 2 and rank[1] 3.
    order.insert(order.end(), preferred_.begin(), preferred_.end());
    std::vector<int> rank(preferred_.size(), -1);
    int next = 0;
    for (const int form : order) {
        if (rank[form] < 0) {
            rank[form] = next++;
        }
    }
    return rank;
}

std::vector<int> DateEvidence::ties() const {
    const std::vector<const Candidate*> order = ranked(-1);
    std::vector<int> tied;
    for (const Candidate* c : order) {
        // A form is tied when it has the leader's error count and disagreed with it on some line;
        // forms that always agreed with it are not ties.
        if (c != order.front() && errors(*c) == errors(*order.front()) &&
            disagree(c->form, order.front()->form)) {
            tied.push_back(c->form);
        }
    }
    // With no candidates the loop never reaches front(), and nothing is returned.
    if (!tied.empty()) {
        tied.insert(tied.begin(), order.front()->form);
    }
    return tied;
}

} // namespace bilan
