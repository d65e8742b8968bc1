/*
 * Checks decimalMarkOf on five locales: ofLocale_data lists each locale name with the mark it must
 * give, and ofLocale builds a QLocale from each row's name and compares the result.
 */
#include "window/locale_decimal_mark.h"

#include <QLocale>

#include "window/test_support.h"

class DecimalMarkTest : public QObject {
  Q_OBJECT

 private slots:
  void ofLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<char>("mark");
    QTest::newRow("C") << "C" << '.';
    QTest::newRow("German") << "de_DE" << ',';
    QTest::newRow("English") << "en_US" << '.';
    // Swiss German writes its decimals with a point, so the '.' here comes from the locale itself,
    // not from the fallback.
    QTest::newRow("Swiss German") << "de_CH" << '.';
    // The Arabic decimal separator U+066B is no byte of the code page.
    QTest::newRow("Egyptian Arabic") << "ar_EG" << '.';
  }

  void ofLocale() {
    QFETCH(QString, locale);
    QFETCH(char, mark);
    QCOMPARE(decimalMarkOf(QLocale(locale)), mark);
  }
};

int main(int argc, char** argv) { return runWindowTest<DecimalMarkTest>(argc, argv); }

#include "locale_decimal_mark_test.moc"
