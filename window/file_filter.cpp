/*
 * Turns the window's "text|pattern" filter strings into Qt name filters and maps a file dialog's
 * selected filter back to its entry; filterEntry relies on qtNameFilters giving one filter per
 * pair, in the same order.
 */
#include "window/file_filter.h"

QStringList qtNameFilters(const QString& filter) {
  if (filter.isEmpty()) return {};
  const QStringList parts = filter.split(u'|');
  QStringList result;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    QStringList patterns = parts.value(i + 1).split(u';', Qt::SkipEmptyParts);
    QStringList matched;
    for (QString pattern : patterns) {
      pattern = pattern.trimmed();
      if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
      // Forms already present are skipped, so "*.dxf" adds only "*.DXF", and "*" adds nothing.
      for (const QString& form : {pattern, pattern.toLower(), pattern.toUpper()}) {
        if (!matched.contains(form)) matched << form;
      }
    }
    patterns = matched.isEmpty() ? QStringList{QStringLiteral("*")} : matched;
    result << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
  }
  return result;
}

int filterEntry(const QString& filter, const QString& selected) {
  const QStringList parts = filter.split(u'|');
  const QStringList qtFilters = qtNameFilters(filter);
  for (qsizetype i = 0; i < qtFilters.size(); ++i) {
    // parts[2 * i] is the display text of entry i, since the Qt filters follow the pairs one to
    // one.
    if (selected == qtFilters[i] || selected == parts[2 * i].trimmed()) return int(i) + 1;
  }
  return 0;
}
