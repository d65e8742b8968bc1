/*
 * A spin control made of two stacked arrow buttons holds an integer position between a minimum and
 * maximum and steps it by an increment, optionally wrapping at the ends. Button clicks and Up/Down
 * key presses in the associated read-only edit, caught by an event filter, both go through stepBy
 * to setPosition. setPosition clamps the value, writes it into the edit and emits positionChanged
 * only when the value actually moved.
 */
#include "window/up_down.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
  // The buttons are worked with the mouse; the keyboard reaches them through
  // the associated edit, so neither they nor this widget take the focus.
  setFocusPolicy(Qt::NoFocus);
  const struct {
    QToolButton* button;
    Qt::ArrowType arrow;
    const char* name;
  } buttons[] = {{m_up, Qt::UpArrow, "Erhöhen"}, {m_down, Qt::DownArrow, "Verringern"}};
  for (const auto& b : buttons) {
    b.button->setArrowType(b.arrow);
    b.button->setFocusPolicy(Qt::NoFocus);
    b.button->setAutoRepeat(true);
    b.button->setAccessibleName(QString::fromUtf8(b.name));
  }
  connect(m_up, &QToolButton::clicked, this, &UpDown::stepUp);
  connect(m_down, &QToolButton::clicked, this, &UpDown::stepDown);
}

void UpDown::setMinimum(int minimum) {
  m_minimum = minimum;
  // Re-setting the current position clamps it into the new range, emitting positionChanged if that
  // moves it.
  setPosition(m_position);
}

void UpDown::setMaximum(int maximum) {
  m_maximum = maximum;
  setPosition(m_position);
}

void UpDown::setPosition(int position) {
  // The upper bound never falls below the minimum, which keeps std::clamp's precondition; with
  // minimum 5 and maximum 2 every position becomes 5.
  const int clamped = std::clamp(position, m_minimum, std::max(m_minimum, m_maximum));
  const bool changed = clamped != m_position;
  m_position = clamped;
  showPosition();
  if (changed) emit positionChanged(m_position);
}

void UpDown::setIncrement(int increment) { m_increment = increment; }

void UpDown::setWrap(bool wrap) { m_wrap = wrap; }

void UpDown::setAssociate(QLineEdit* edit) {
  // Detaching from the previous edit stops its arrow keys from still stepping this control.
  if (m_associate != nullptr) m_associate->removeEventFilter(this);
  m_associate = edit;
  if (m_associate == nullptr) return;
  m_associate->setReadOnly(true);
  m_associate->installEventFilter(this);
  showPosition();
}

void UpDown::stepUp() { stepBy(1); }

void UpDown::stepDown() { stepBy(-1); }

void UpDown::stepBy(int steps) {
  int next = m_position + steps * m_increment;
  // Wrapping jumps to the opposite end rather than carrying the remainder: range 0..6, increment
  // 4, position 4 stepping up gives 0, not 1.
  if (m_wrap && next > m_maximum) next = m_minimum;
  if (m_wrap && next < m_minimum) next = m_maximum;
  setPosition(next);
}

void UpDown::showPosition() {
  if (m_associate != nullptr) m_associate->setText(QString::number(m_position));
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_associate && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Up:
        stepUp();
        // Returning true consumes the key so the edit does not also handle it.
        return true;
      case Qt::Key_Down:
        stepDown();
        return true;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void UpDown::resizeEvent(QResizeEvent*) {
  // The up arrow takes the upper half, the down arrow the rest.
  const int upper = height() / 2;
  m_up->setGeometry(0, 0, width(), upper);
  m_down->setGeometry(0, upper, width(), height() - upper);
}
