// Spin buttons bound to a read-only edit: the only way to change a digit
// field. A click on an arrow, or the up and down keys while the edit has the
// focus, move the position by the increment within minimum and maximum; the
// edit shows the position as plain digits.
#ifndef TUBRAL_WINDOW_UP_DOWN_H_
#define TUBRAL_WINDOW_UP_DOWN_H_

#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDown : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
  Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
  Q_PROPERTY(int position READ position WRITE setPosition NOTIFY positionChanged)
  Q_PROPERTY(int increment READ increment WRITE setIncrement)
  Q_PROPERTY(bool wrap READ wrap WRITE setWrap)

 public:
  explicit UpDown(QWidget* parent = nullptr);

  int minimum() const { return m_minimum; }
  int maximum() const { return m_maximum; }
  int position() const { return m_position; }
  int increment() const { return m_increment; }
  bool wrap() const { return m_wrap; }

  void setMinimum(int minimum);
  void setMaximum(int maximum);
  // Clamps to minimum..maximum and shows the result in the associate.
  void setPosition(int position);
  void setIncrement(int increment);
  // With wrap, a step past one end continues at the other.
  void setWrap(bool wrap);

  // The edit that shows the position and lends the buttons its up and down
  // keys. It is made read-only; its text is set from the position.
  void setAssociate(QLineEdit* edit);

 public slots:
  void stepUp();
  void stepDown();

 signals:
  void positionChanged(int position);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void stepBy(int steps);
  void showPosition();

  QToolButton* m_up;
  QToolButton* m_down;
  QLineEdit* m_associate = nullptr;
  int m_minimum = 0;
  int m_maximum = 100;
  int m_position = 0;
  int m_increment = 1;
  bool m_wrap = false;
};

#endif  // TUBRAL_WINDOW_UP_DOWN_H_
