// The window's first place on screens of every size.
#include <QTest>

#include "window/placement.h"

class PlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void placeOnScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    // The window: 640 x 402 at 286, 105, so up to 925, 506.
    QTest::newRow("room enough") << QRect(0, 0, 1920, 1040) << QPoint(286, 105);
    QTest::newRow("just room") << QRect(0, 0, 926, 507) << QPoint(286, 105);
    // Only 910 wide, so the last column is 909: the window moves left to 909 - 640 + 1 = 270,
    // while its height still fits.
    QTest::newRow("1366 x 768 at 150 %") << QRect(0, 0, 910, 512) << QPoint(270, 105);
    // Exactly 640 wide puts the left edge at 0; 488 high gives a top of 487 - 402 + 1 = 86.
    QTest::newRow("1280 x 1024 at 200 %") << QRect(0, 0, 640, 488) << QPoint(0, 86);
    QTest::newRow("a tall panel at the top") << QRect(0, 120, 1024, 600) << QPoint(286, 120);
    // The window fits neither way, so on both axes the start of the available area wins: 0 and 24.
    QTest::newRow("smaller than the window") << QRect(0, 24, 600, 380) << QPoint(0, 24);
  }

  void placeOnScreen() {
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(::placeOnScreen(QRect(286, 105, 640, 402), available), expected);
  }
};

QTEST_APPLESS_MAIN(PlacementTest)

#include "placement_test.moc"
