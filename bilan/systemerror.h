#pragma once

#include <QString>

namespace bilan {

// Why a system call failed, in French for the user: "le disque est plein"...
QString systemErrorText(int error);

} // namespace bilan
