/*
 * Builds the error box's text from the engine's error text, adding the drawing line when a run
 * error names a nonzero one.
 */
#include "window/error_box_text.h"

#include "engine/errors.h"

QString errorBoxText(const std::exception& error) {
  QString text = QString::fromUtf8(tubral::ErrorText(error));
  const auto* runError = dynamic_cast<const tubral::RunError*>(&error);
  if (runError != nullptr && runError->line() != 0) {
    text += QStringLiteral("\n\nZeile %1 der Zeichnung").arg(runError->line());
  }
  return text;
}
