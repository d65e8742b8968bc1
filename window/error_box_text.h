// The text of the error box for an error that ended a run.
#ifndef TUBRAL_WINDOW_ERROR_BOX_TEXT_H_
#define TUBRAL_WINDOW_ERROR_BOX_TEXT_H_

#include <QString>

#include <exception>

// The error's text as both front ends show it; for an error on a line of
// the drawing (a bad or too large number), followed by a blank line and
// "Zeile N der Zeichnung", where the command line puts "FILE:N:".
QString errorBoxText(const std::exception& error);

#endif  // TUBRAL_WINDOW_ERROR_BOX_TEXT_H_
