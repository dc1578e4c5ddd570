// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace bilan {

class SourceSet;

// Asks the teacher, for each file whose dates read equally well in several forms, which form
// it was written in, and reads again each file whose form was changed. False when the
// teacher cancelled.
bool chooseDateForms(SourceSet& sources, QWidget* parent);

} // namespace bilan
