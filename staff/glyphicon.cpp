// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphicon.h"

#include "devicepixels.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace staff {

namespace {

class GlyphIconEngine final : public QIconEngine {
  public:
    GlyphIconEngine(const QImage& normal, const QImage& disabled)
        : normal_(normal), disabled_(disabled.isNull() ? normal : disabled) {}

    QIconEngine* clone() const override { return new GlyphIconEngine(normal_, disabled_); }
    bool isNull() override { return normal_.isNull(); }

    // The glyph's own size, shrunk to fit when `size` is smaller, as a plain icon does.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QSize own = normal_.size();
        return own.width() <= size.width() && own.height() <= size.height()
                   ? own
                   : own.scaled(size, Qt::KeepAspectRatio);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {normal_.size()}; }

    // `size` is in device pixels: the glyph grows by the whole ratio that fits in it.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QImage& glyph = imageFor(mode);
        const int ratio = std::max(1, std::min(size.width() / std::max(1, glyph.width()),
                                               size.height() / std::max(1, glyph.height())));
        QImage scaled = pixelScaled(glyph, ratio);
        scaled.setDevicePixelRatio(1);
        return QPixmap::fromImage(scaled);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return pixmap(size, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->drawImage(rect.topLeft(),
                           pixelScaled(imageFor(mode), wholeRatio(*painter->device())));
    }

  private:
    const QImage& imageFor(QIcon::Mode mode) const {
        return mode == QIcon::Disabled ? disabled_ : normal_;
    }

    QImage normal_;
    QImage disabled_;
};

} // namespace

QIcon glyphIcon(const QImage& normal, const QImage& disabled) {
    return QIcon(new GlyphIconEngine(normal, disabled));
}

} // namespace staff
