// The decimal mark that the engine reads and writes numbers with.
#ifndef TUBRAL_WINDOW_DECIMAL_MARK_H_
#define TUBRAL_WINDOW_DECIMAL_MARK_H_

class QLocale;

// The locale's decimal separator when it is a single character below 0x100
// (one byte of the drawing's code page), else ".".
char decimalMarkOf(const QLocale& locale);

#endif  // TUBRAL_WINDOW_DECIMAL_MARK_H_
