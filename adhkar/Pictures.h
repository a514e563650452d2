#pragma once
// The program's pictures and pointers, drawn from the SVG files compiled in as resources.
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace adhkar {

// ":/adhkar/pictures/<name>.svg" rendered at the given size (null when missing).
QPixmap picture(const QString& name, const QSize& size);

QIcon windowIcon();     // an open book
QIcon creditsPicture(); // a light bulb
QIcon exitPicture();    // a stop sign

QCursor surfaceCursor(); // over the window itself: the classic icon pointer
QCursor entryCursor();   // over a catalogue button: a check mark
QCursor creditsCursor(); // over the credits button: a note with a push pin
QCursor exitCursor();    // over the exit button: an X

} // namespace adhkar
