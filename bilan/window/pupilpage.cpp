// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupilpage.h"

#include "bulletin.h"
#include "calendarview.h"
#include "chartpair.h"
#include "pointtips.h"
#include "practicecalendar.h"
#include "tallymodel.h"
#include "tallytable.h"

#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace bilan {

namespace {

QString paragraph(const QString& text) {
    // Escaping keeps a name or sentence containing "<" or "&" from being read as markup by the
    // rich-text label.
    return QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped());
}

// The bulletin's words as the page shows them: its sentences, its table of clefs, its footnote.
QString wordsHtml(const BulletinWords& words) {
    QString html = QString::fromUtf8("<h3>Ce que dira son bulletin</h3>");
    // Sentences that are empty are left out, so no empty paragraph widens the gap.
    for (const QString& text : {words.about, words.summary, words.aims}) {
        if (!text.isEmpty()) {
            html += paragraph(text);
        }
    }
    // The table and the level rule under it appear only when there are rows. Each row's cells are
    // written as given, without checking them against the number of titles.
    if (!words.clefs.rows.empty()) {
        html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\"><tr>");
        for (const QString& title : words.clefs.titles) {
            html += QStringLiteral("<th>%1</th>").arg(title.toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
        for (const QStringList& row : words.clefs.rows) {
            html += QStringLiteral("<tr>");
            for (const QString& cell : row) {
                html += QStringLiteral("<td>%1</td>").arg(cell.toHtmlEscaped());
            }
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>") +
                QStringLiteral("<p><small>%1</small></p>").arg(words.levelRule.toHtmlEscaped());
    }
    return html;
}

} // namespace

// The chart pair and model are parented to the page; the other widgets get their parent when the
// layouts and splitters take them.
PupilPage::PupilPage(QWidget* parent)
    : QWidget(parent), pupils_(new QComboBox), bulletin_(new QPushButton), words_(new QLabel),
      calendar_(new CalendarView), charts_(new ChartPair(this)), model_(new TallyModel(this)),
      sessions_(new QTableView), split_(new QSplitter(Qt::Horizontal)),
      detailSplit_(new QSplitter(Qt::Vertical)) {
    pupils_->setObjectName(QStringLiteral("pupilChoice"));
    pupils_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    bulletin_->setObjectName(QStringLiteral("bulletinPreview"));
    bulletin_->setText(QString::fromUtf8("Aperçu du bulletin…"));
    words_->setObjectName(QStringLiteral("bulletinWords"));
    words_->setWordWrap(true);
    // The label shows the HTML built by wordsHtml(), not plain text.
    words_->setTextFormat(Qt::RichText);
    words_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    words_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    sessions_->setObjectName(QStringLiteral("pupilSessions"));
    setUpTallyTable(sessions_, model_);

    auto* top = new QHBoxLayout;
    // Its mnemonic is the page's own tab's.
    auto* label = new QLabel(QString::fromUtf8("Élève\u00a0:"));
    top->addWidget(label);
    top->addWidget(pupils_);
    top->addStretch(1);
    top->addWidget(bulletin_);

    // What the bulletin will say, the calendar it draws and the pupil's clefs and levels scroll
    // together on a small screen; their progress stays in sight beside their sessions.
    auto* said = new QWidget;
    auto* saidColumn = new QVBoxLayout(said);
    saidColumn->addWidget(words_);
    saidColumn->addWidget(calendar_);
    saidColumn->addWidget(charts_->percentView(), 1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(said);
    // The column follows the scroll area's width, and scroll bars appear only when its contents
    // need more room than the area has.
    scroll->setWidgetResizable(true);
    // The minimum keeps the splitter from squeezing the bulletin's words to an unreadable width.
    scroll->setMinimumWidth(260);
    detailSplit_->setObjectName(QStringLiteral("pupilDetailSplit"));
    detailSplit_->addWidget(charts_->progressView());
    detailSplit_->addWidget(sessions_);
    // No pane can be dragged shut, so the progress chart and the sessions both stay reachable.
    detailSplit_->setChildrenCollapsible(false);
    split_->setObjectName(QStringLiteral("pupilSplit"));
    split_->addWidget(scroll);
    split_->addWidget(detailSplit_);
    split_->setChildrenCollapsible(false);

    auto* column = new QVBoxLayout(this);
    // No margins, so the page lines up with the tab that holds it.
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(top);
    column->addWidget(split_, 1);

    // Each pupil chosen by the teacher redraws the page; present() blocks this signal and draws
    // once itself.
    connect(pupils_, &QComboBox::currentTextChanged, this, &PupilPage::draw);
    connect(bulletin_, &QPushButton::clicked, this, [this] {
        // An empty name means no pupil is open, and then no bulletin is asked for.
        if (!pupil().isEmpty()) {
            emit bulletinRequested(pupil());
        }
    });
    // Queued, the request reaches listeners after setData has returned to the view, so a handler
    // that presents new files does not reset the model in the middle of the edit.
    connect(model_, &TallyModel::renameRequested, this, &PupilPage::renameRequested,
            Qt::QueuedConnection);
}

QString PupilPage::pupil() const {
    return pupils_->currentText();
}

void PupilPage::choose(const QString& pupil) {
    // Only an exact, case-sensitive match is chosen; an unknown name leaves the current pupil as
    // it is.
    if (const int index = pupils_->findText(pupil, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        index >= 0) {
        pupils_->setCurrentIndex(index);
    }
}

void PupilPage::followRename(const QString& from, const QString& to) {
    // Renames of pupils other than the one shown need nothing here, since the list is rebuilt from
    // the files.
    if (pupil() == from) {
        renamedTo_ = to;
    }
}

void PupilPage::present(std::shared_ptr<const Snapshot> snapshot, const TallyFilter& filter,
                        const BulletinContext& context) {
    snapshot_ = std::move(snapshot);
    filter_ = filter;
    context_ = context;
    // The same pupil by name, wherever the files have put them in the list, and by their new
    // name once renamed.
    const QString shown = renamedTo_.isEmpty() ? pupil() : std::exchange(renamedTo_, QString());
    const QSignalBlocker quiet(pupils_);
    // The list is rebuilt only when the names differ; otherwise clearing it would lose the current
    // choice for nothing.
    if (listed_ != snapshot_->pupils) {
        listed_ = snapshot_->pupils;
        pupils_->clear();
        pupils_->addItems(listed_);
    }
    const int kept = pupils_->findText(shown, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // A pupil gone from the files falls back to the first one. With an empty list the index stays
    // -1 and pupil() is empty.
    pupils_->setCurrentIndex(kept >= 0 ? kept : 0);
    // A hidden page only marks itself stale, and showEvent draws it; a visible one draws now.
    drawn_ = false;
    if (isVisible()) {
        draw();
    }
}

void PupilPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!drawn_) {
        draw();
    }
}

void PupilPage::draw() {
    drawn_ = true;
    TallyFilter filter = filter_;
    // Clearing the sources makes every file of the pupil count, whatever the window's choice of
    // files.
    filter.sources.clear();
    // None only when no pupil is open, and then there is nothing to show.
    filter.pupil = static_cast<int>(snapshot_->pupils.indexOf(pupil()));
    const bool known = filter.pupil >= 0;
    bulletin_->setEnabled(known);
    model_->show(snapshot_, filter);
    charts_->draw(*model_, snapshot_->pupils, snapshot_->pupilOfEachSource(),
                  known ? std::vector<int>{filter.pupil} : std::vector<int>{}, filter.from,
                  filter.to, pointTips(snapshot_->pupils, {}));
    words_->setText(known ? wordsHtml(bulletinWords(
                                bulletinInput(*snapshot_, model_->rows(), filter.pupil, context_)))
                          : QString());
    drawCalendar(filter);
}

void PupilPage::drawCalendar(const TallyFilter& filter) {
    std::vector<Tally> tallies;
    QDate first;
    QDate last;
    for (const TallyRef ref : model_->rows()) {
        const Tally& tally = (*snapshot_)[ref];
        tallies.push_back(tally);
        // The start date is taken from the first tally rather than compared while it is still
        // invalid.
        first = first.isValid() ? std::min(first, tally.date()) : tally.date();
        last = std::max(last, tally.date());
    }
    // An open end of the period is the pupil's first or last session, as on the bulletin, and
    // the days to come are not shown.
    const QDate today = QDate::currentDate();
    calendar_->show(
        practiceCalendar(tallies, filter.from.isValid() ? filter.from : first,
                         filter.to.isValid() ? std::min(filter.to, std::max(today, last)) : last));
}

} // namespace bilan
