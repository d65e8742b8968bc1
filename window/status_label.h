// Labels that follow their text: the input and output status next to DXF
// and TXT, and the fixed texts whose face may need a few pixels more than
// their place in the form.
#ifndef TUBRAL_WINDOW_STATUS_LABEL_H_
#define TUBRAL_WINDOW_STATUS_LABEL_H_

#include <QString>

#include "engine/run_reporter.h"

class QLabel;

// Shows `text` as plain text and makes the label exactly as wide as the
// text; left, top and height stay. A text wider than the label's maximum
// width is shown with its middle left out ("..."), so that a path keeps its
// file name, and the whole text is the label's tooltip and accessible name.
// The label's parent is widened when the label would reach past it, so a
// scroll area around it can show all of it.
void setStatusText(QLabel& label, const QString& text);

// The background: the face colour of buttons normally, fuchsia
// (255, 0, 255) with the error highlight. The text stays.
void setStatusHighlight(QLabel& label, tubral::StatusHighlight highlight);

// Widens `label` when its text needs more than its width; never narrows it.
void growToText(QLabel& label);

#endif  // TUBRAL_WINDOW_STATUS_LABEL_H_
