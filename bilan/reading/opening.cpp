// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "opening.h"

namespace bilan {

QString opened(QString sentence, Opening opening) {
    // Sentences are written lower case first; one may start with a name, left as it is then.
    if (opening == Opening::Capital && !sentence.isEmpty()) {
        sentence[0] = sentence[0].toUpper();
    }
    return sentence;
}

} // namespace bilan
