// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace bilan {

// Why a system call failed, in French for the user: "le disque est plein"...
QString systemErrorText(int error);

} // namespace bilan
