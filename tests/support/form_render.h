#pragma once

// Renders a window of the forms layer offscreen, with a plain frame and its
// caption, so that a developer can look at it as a PNG.

#include <QImage>
#include <QString>

namespace platform::forms {
class Form;
}

namespace testsupport {

// The window as a picture: its client area inside a frame with the caption.
// A window that is not loaded yet is loaded first.
QImage renderForm(platform::forms::Form &form);

// Writes renderForm() to a PNG file; false when it cannot be written.
bool renderFormToPng(platform::forms::Form &form, const QString &path);

} // namespace testsupport
