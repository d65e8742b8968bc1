/*
 * Puts plain text on a label and sizes the label to it, eliding the middle past the maximum width;
 * setWidth resizes the label and raises the parent's minimum width to reach the label's right
 * edge. growToText only widens, and setStatusHighlight only changes the window colour.
 */
#include "window/status_label.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace {

void setWidth(QLabel& label, int width) {
  label.resize(width, std::max(label.height(), label.sizeHint().height()));
  if (QWidget* parent = label.parentWidget()) {
    // QRect::right() is inclusive: a label at x 40 and 100 wide ends at 139, so the parent needs a
    // minimum width of 140.
    const int right = label.geometry().right() + 1;
    if (right > parent->minimumWidth()) parent->setMinimumWidth(right);
  }
}

}  // namespace

void setStatusText(QLabel& label, const QString& text) {
  label.setTextFormat(Qt::PlainText);
  label.setText(text);
  const int needed = label.sizeHint().width();
  const bool elided = needed > label.maximumWidth();
  if (elided) {
    const QFontMetrics metrics = label.fontMetrics();
    // For example, a hint of 320 and a text advance of 310 leave 10 pixels around the text, so the
    // text is elided to 290 of a maximum 300.
    const int around = needed - metrics.horizontalAdvance(text);  // margins and indent
    label.setText(metrics.elidedText(text, Qt::ElideMiddle, label.maximumWidth() - around));
  }
  label.setToolTip(elided ? text : QString());
  label.setAccessibleName(elided ? text : QString());
  setWidth(label, text.isEmpty() ? 0 : label.sizeHint().width());
}

void setStatusHighlight(QLabel& label, tubral::StatusHighlight highlight) {
  QPalette palette = label.palette();
  palette.setColor(QPalette::Window, highlight == tubral::StatusHighlight::kError
                                         ? QColor(255, 0, 255)
                                         : palette.color(QPalette::Button));
  label.setPalette(palette);
  label.setAutoFillBackground(true);
}

void growToText(QLabel& label) {
  const int needed = label.sizeHint().width();
  if (needed > label.width()) setWidth(label, needed);
}
