// File-dialog filters written the way the window describes them, as pairs of
// display text and pattern separated by "|" ("*.DXF|*.DXF|All files|*.*"),
// turned into the name filters of a QFileDialog.
#ifndef TUBRAL_WINDOW_FILE_FILTER_H_
#define TUBRAL_WINDOW_FILE_FILTER_H_

#include <QString>
#include <QStringList>

// One Qt name filter per pair, "text (patterns)". A pattern list separated
// by ";" becomes one separated by blanks, and "*.*" becomes "*", since it
// means every file, with or without an extension. A text without a pattern
// gets "*". Each pattern follows in lower and upper case too, where those
// differ ("*.DXF *.dxf"): Qt's own dialog and Windows' ignore case, a
// desktop's own dialog (GTK's) may not.
QStringList qtNameFilters(const QString& filter);

// The entry, counted from 1, of the filter that a file dialog reports as
// selected: QFileDialog gives the whole Qt name filter, or only its display
// text when it hides the patterns. 0 when no entry matches.
int filterEntry(const QString& filter, const QString& selected);

#endif  // TUBRAL_WINDOW_FILE_FILTER_H_
