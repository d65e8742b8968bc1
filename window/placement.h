// Where the window first appears: at its fixed place on its screen, unless
// that would put part of it off the screen (high scaling, small screens).
#ifndef TUBRAL_WINDOW_PLACEMENT_H_
#define TUBRAL_WINDOW_PLACEMENT_H_

#include <QPoint>
#include <QRect>

// The top-left corner for the window `wanted` (its outer rectangle at the
// fixed place): wanted's own corner when the window lies wholly inside
// `available`, else moved just as far as it takes to get inside. A window
// larger than `available` keeps its top-left corner, title bar and all, on
// the screen.
QPoint placeOnScreen(const QRect& wanted, const QRect& available);

#endif  // TUBRAL_WINDOW_PLACEMENT_H_
