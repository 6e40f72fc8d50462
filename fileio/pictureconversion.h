#pragma once
// Converting pictures between pixel formats without Qt's thread pool.
//
// Qt 5.15 splits the conversion of an image of 128 KiB or more (and the
// QPixmap made from such an image) over QThreadPool::globalInstance() and
// waits for the pieces on a semaphore in its own stack frame. Debian 12's Qt
// releases that semaphore in a way that may write into the waiter's frame
// after it has returned, so under load it corrupts whatever stands there
// next. These functions give exactly the pixels and metadata of Qt's own
// calls, but convert in strips small enough that Qt keeps each one on the
// calling thread.
#include <QImage>

class QPixmap;

namespace fileio {

// What image.convertToFormat(format) gives, converted on the calling
// thread. format must be one without a colour table (no Mono or Indexed8):
// Qt picks such a table from the whole picture, which strips cannot
// reproduce; a null image is returned for one.
QImage convertedpicture(const QImage &image, QImage::Format format);

// What QPixmap::fromImage(image) gives, made on the calling thread: the
// picture converted to the format Qt chooses for this screen and for the
// picture's alpha.
QPixmap picturepixmap(const QImage &image);

// Checks a picture that a call made where nothing but memory could be
// wanting: a copy, a conversion or a scaling of a picture that is not null,
// a picture built into the program, a new picture of a size within its
// bounds. Such a call gives a null picture only when there was no memory for
// it; that is thrown as std::bad_alloc, which the work a user started
// answers with its box, so that no step goes on with (or draws) a picture
// that is not there. Returns the picture otherwise.
QImage madepicture(QImage picture);

} // namespace fileio
