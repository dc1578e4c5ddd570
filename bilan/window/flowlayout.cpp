// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "flowlayout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace bilan {

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {}

// Each item is taken from the front until takeAt answers null on the empty list; a group added by
// addLayout is an item itself, so it is deleted here with the rest.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::addLayout(QLayout* layout) {
    // Makes the group a child of this layout, so that its widgets show in the bar's widget;
    // addItem alone would only list it.
    addChildLayout(layout);
    addItem(layout);
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int FlowLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    // value() answers null for an index out of range, as QLayout expects when it walks the items.
    return items_.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index) {
    // Null for an index out of range, which ends the destructor's loop once the list is empty.
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const {
    // No direction to grow in: each item keeps its preferred width instead of stretching across
    // its row.
    return {};
}

bool FlowLayout::hasHeightForWidth() const {
    return true;
}

int FlowLayout::heightForWidth(int width) const {
    // Only measures, placing nothing: arrange reads the width and top of the rect, not its height.
    return arrange(QRect(0, 0, width, 0), false);
}

// Any item may stand on a row of its own, so the least size is that of the widest and tallest
// item, e.g. minimums 120×24 and 200×20 give 200×24, plus the margins.
QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const {
    // All items on a single row: widths 100 and 150 with a gap of 6 hint 256 wide, as tall as the
    // tallest.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        width += (width > 0 ? gap() : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::gap() const {
    // A negative spacing means none was set: the style's horizontal spacing for the owner is used,
    // or 6 without one. The same gap also separates rows.
    if (spacing() >= 0) {
        return spacing();
    }
    const QWidget* owner = parentWidget();
    return owner ? owner->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, owner)
                 : 6;
}

int FlowLayout::arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int left = area.left();
    int top = area.top();
    int rowHeight = 0;
    QList<std::pair<QLayoutItem*, QRect>> row;
    const auto endRow = [&] {
        for (auto& [item, box] : row) {
            if (place) {
                // Each item is centred in its row's height: in a row 30 high, a box 20 high moves
                // down 5.
                item->setGeometry(box.translated(0, (rowHeight - box.height()) / 2));
            }
        }
        row.clear();
    };
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        // The preferred width, narrowed to the row when the item allows it.
        const int width =
            std::max(item->minimumSize().width(), std::min(item->sizeHint().width(), area.width()));
        // Wraps only a row that already holds something, so an item wider than the area still gets
        // a row of its own, not an empty row before it. With the area 0 to 300, an item 80 wide at
        // 250 ends at 330 and starts a new row.
        if (!row.isEmpty() && left + width > area.left() + area.width()) {
            endRow();
            left = area.left();
            top += rowHeight + gap();
            rowHeight = 0;
        }
        row.append({item, QRect(left, top, width, item->sizeHint().height())});
        left += width + gap();
        rowHeight = std::max(rowHeight, item->sizeHint().height());
    }
    endRow();
    // The bottom of the last row, measured from the rect's top, plus the bottom margin; the top
    // margin is already in `top`. Two rows 24 high with a gap of 6 and no margins give 54.
    return top + rowHeight - rect.top() + contentsMargins().bottom();
}

} // namespace bilan
