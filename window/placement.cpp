#include "window/placement.h"

#include <algorithm>

namespace {

// The start of a span of `length` at `wanted`, moved into the span from
// `first` to `last`; its start wins when it does not fit.
int fitInto(int wanted, int length, int first, int last) {
  return std::max(first, std::min(wanted, last - length + 1));
}

}  // namespace

QPoint placeOnScreen(const QRect& wanted, const QRect& available) {
  return {fitInto(wanted.left(), wanted.width(), available.left(), available.right()),
          fitInto(wanted.top(), wanted.height(), available.top(), available.bottom())};
}
