#pragma once

namespace app {

// Has Qt handle every pending event, input and repaint alike, and hands what was painted to
// the window system, so that a blocking pause right after it shows the current picture.
void processingPoint();

} // namespace app
