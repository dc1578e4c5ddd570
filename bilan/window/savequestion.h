// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace bilan {

enum class SaveAnswer { Save, Discard, Cancel };

// Asks whether to save the changes of class `name` before it is left: « Enregistrer »,
// « Ne pas enregistrer » or « Annuler » (also the answer when the question is closed).
SaveAnswer askToSave(QWidget* parent, const QString& name);

} // namespace bilan
