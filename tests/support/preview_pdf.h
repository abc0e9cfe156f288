#pragma once

// The print window's preview saved as PDF as a user does it: the window that a print
// command prepared is shown by its timer, its "PDF" button pressed and the window
// closed; and a PDF read back by poppler. Header only: for the tests of the program.

#include "printing/frmTisk.h"

#include "platform/forms/modaldriver.h"

#include <QCoreApplication>
#include <QProcess>

namespace testsupport {

inline void savePreviewAsPdf()
{
    frmTisk *t = frmTisk::existing();
    if (!t || !t->tmr.isRunning())
        return;
    platform::forms::ModalScript script;
    script.on<frmTisk>([](frmTisk &w) { w.cmdPDF_Click(); });
    t->tmr.fire();
    if (frmTisk *w = frmTisk::existing())
        w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The words of the PDF's text, blanks folded.
inline QString pdfWordsOf(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace testsupport
