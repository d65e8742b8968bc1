// The status labels: as wide as their text, a text too wide for them
// shown with its middle left out and whole in the tooltip.
#include <QLabel>

#include <memory>

#include "window/status_label.h"
#include "window/test_support.h"

class StatusLabelTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_parent = std::make_unique<QWidget>();
    m_label = new QLabel(m_parent.get());
    m_label->move(40, 10);
    m_label->setMaximumWidth(300);
  }

  // A path too long for the label keeps its start and its file name; the
  // whole path is the tooltip and the accessible name. A short text after
  // it is shown whole, without them.
  void longPathElidedInTheMiddle() {
    const QString path = QStringLiteral("/home/anna/") + QString(60, u'a') + u'/' +
                         QString(60, u'b') + QStringLiteral("/Lageplan Nord.dxf");
    setStatusText(*m_label, path);
    const QString shown = m_label->text();
    QVERIFY2(shown.contains(u'\u2026'), qPrintable(shown));
    QVERIFY(shown.startsWith(QStringLiteral("/home/")));
    QVERIFY(shown.endsWith(QStringLiteral("Lageplan Nord.dxf")));
    QVERIFY(shown.size() < path.size());
    QCOMPARE(m_label->toolTip(), path);
    QCOMPARE(m_label->accessibleName(), path);
    QCOMPARE(standsFor(*m_label), path);
    QVERIFY(m_label->width() <= 300);
    QCOMPARE(m_label->width(), m_label->sizeHint().width());

    setStatusText(*m_label, QStringLiteral("/plan.dxf"));
    QCOMPARE(m_label->text(), QStringLiteral("/plan.dxf"));
    QCOMPARE(m_label->toolTip(), QString());
    QCOMPARE(m_label->accessibleName(), QString());
    QCOMPARE(m_label->width(), m_label->sizeHint().width());
  }

  // Shown as plain text; an empty one takes no room; the parent grows to
  // hold the label.
  void plainTextAndWidths() {
    setStatusText(*m_label, QStringLiteral("<b>plan</b>"));
    QCOMPARE(m_label->textFormat(), Qt::PlainText);
    QCOMPARE(m_label->text(), QStringLiteral("<b>plan</b>"));
    QCOMPARE(m_parent->minimumWidth(), m_label->geometry().right() + 1);
    setStatusText(*m_label, QString());
    QCOMPARE(m_label->width(), 0);
  }

 private:
  std::unique_ptr<QWidget> m_parent;
  QLabel* m_label = nullptr;
};

int main(int argc, char** argv) { return runWindowTest<StatusLabelTest>(argc, argv); }

#include "status_label_test.moc"
