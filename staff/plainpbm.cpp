// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "plainpbm.h"

#include <cctype>

namespace staff {

namespace {

// Reads the bytes through one position shared by every call, so the header numbers and then the
// pixel digits must be asked for in file order.
class Scanner {
  public:
    explicit Scanner(const QByteArray& bytes) : bytes_(bytes) {}

    // Skips blanks and comments; false at the end of the bytes.
    bool skipToToken() {
        while (pos_ < bytes_.size()) {
            const char c = bytes_[pos_];
            // A comment runs up to the newline, which the next pass then skips as a blank.
            if (c == '#') {
                while (pos_ < bytes_.size() && bytes_[pos_] != '\n') {
                    ++pos_;
                }
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else {
                return true;
            }
        }
        return false;
    }

    int number() {
        // The -1 for a missing or non-digit token makes readPlainPbm reject the header, since it
        // refuses any size of 0 or less.
        if (!skipToToken() || !std::isdigit(static_cast<unsigned char>(bytes_[pos_]))) {
            return -1;
        }
        int value = 0;
        // The cap keeps the value below 1,000,000, so int cannot overflow: "123456" stops after
        // its sixth digit with 123456.
        while (pos_ < bytes_.size() && std::isdigit(static_cast<unsigned char>(bytes_[pos_])) &&
               value < 100'000) {
            value = value * 10 + (bytes_[pos_++] - '0');
        }
        return value;
    }

    // The next pixel digit, or -1. Blanks between digits are the common case, so they are
    // skipped here before the general token scan.
    int bit() {
        // Only spaces and newlines take this quick path; tabs, carriage returns and comments fall
        // through to skipToToken below.
        while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\n')) {
            ++pos_;
        }
        // Exactly one character is taken, because plain bitmaps may pack digits with no separator:
        // "0110" yields four bits.
        if (pos_ < bytes_.size() && (bytes_[pos_] == '0' || bytes_[pos_] == '1')) {
            return bytes_[pos_++] - '0';
        }
        if (!skipToToken() || (bytes_[pos_] != '0' && bytes_[pos_] != '1')) {
            return -1;
        }
        return bytes_[pos_++] - '0';
    }

    bool startsWithMagic() {
        if (!bytes_.startsWith("P1")) {
            return false;
        }
        // Must be the first call, as it sets the position just past "P1".
        pos_ = 2;
        return true;
    }

  private:
    // Holds a reference, so the byte array must outlive the scanner; readPlainPbm keeps both
    // within one call.
    const QByteArray& bytes_; // read through operator[] const: no detach
    qsizetype pos_ = 0;
};

} // namespace

QImage readPlainPbm(const QByteArray& bytes) {
    Scanner scanner(bytes);
    if (!scanner.startsWithMagic()) {
        return {};
    }
    const int width = scanner.number();
    const int height = scanner.number();
    if (width <= 0 || height <= 0) {
        return {};
    }
    QImage image(width, height, QImage::Format_Mono);
    // Index 0 is white and 1 black, matching the format where 1 is ink.
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Pixels are only ORed in below, so the image, padding bits included, must start at 0.
    image.fill(0);
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const int ink = scanner.bit();
            if (ink < 0) {
                // One missing pixel turns the whole result into a null image rather than a partial
                // one.
                return {};
            }
            // Format_Mono keeps the leftmost pixel in the high bit: x = 10 lands in byte 1 with
            // mask 1 << 5.
            line[x >> 3] |= static_cast<uchar>(ink << (7 - (x & 7)));
        }
    }
    return image;
}

} // namespace staff
