// The decimal mark that the engine reads and writes numbers with.
#ifndef TUBRAL_WINDOW_LOCALE_DECIMAL_MARK_H_
#define TUBRAL_WINDOW_LOCALE_DECIMAL_MARK_H_

class QLocale;

// The mark for the locale's decimal separator, by the engine's rule
// (tubral::DecimalMarkOf): the separator when it is one byte of the
// drawing's code page that can be a mark (no digit, sign, "e", "E", blank
// or control character), else ".".
char decimalMarkOf(const QLocale& locale);

#endif  // TUBRAL_WINDOW_LOCALE_DECIMAL_MARK_H_
