// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace bilan {

// How a sentence opens: standing alone, or after the program's name and a colon.
enum class Opening { Capital, Lower };

// `sentence`, written lower case first, opened as `opening` wants.
QString opened(QString sentence, Opening opening);

} // namespace bilan
