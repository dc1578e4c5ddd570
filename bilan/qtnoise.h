#pragma once

namespace bilan {

// From now on, Qt's own debug, information and warning messages are dropped, so that a
// command-line export's standard error holds only its own sentences; critical and fatal ones
// still go to the handler in place before.
void dropQtNoise();

} // namespace bilan
