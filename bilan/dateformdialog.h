#pragma once

#include <QStringList>

#include <vector>

class QWidget;

namespace bilan {

class Source;

// Asks the teacher, for each file whose dates read equally well in several forms, which form
// it was written in, and reads again each file whose form was changed. `labels` name the
// sources as the view does.
void chooseDateForms(const std::vector<Source*>& sources, const QStringList& labels,
                     QWidget* parent);

} // namespace bilan
