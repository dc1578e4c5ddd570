// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace display {

// Puts Qt's own texts (dialog buttons, file dialogs) in French, whatever the user's locale:
// the programs speak French. False when Qt's French translation is not installed
// (Debian: qt6-translations-l10n); Qt's texts then stay in English. Call once the application
// object exists.
bool loadQtFrench();

} // namespace display
