#pragma once

// The print window's preview saved as PDF as a user does it: the window that a print
// command prepared is shown by its timer, its "PDF" button pressed and the window
// closed; and a PDF read back by poppler. Header only: for the tests of the program.

#include "printing/frmNastavTisk.h"
#include "printing/frmTisk.h"

#include "platform/forms/modaldriver.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <vector>

namespace testsupport {

// The print settings of the print window chosen as a user does: the orientation, the
// type size and OK; the window then draws its listing again.
inline void chooseListingSettings(frmTisk &t, bool portrait, int size)
{
    platform::forms::ModalScript script;
    script.on<frmNastavTisk>([=](frmNastavTisk &d) {
        (portrait ? d.opt0 : d.opt1).setValue(true);
        d.cmbPismo.setText(QString::number(size));
        d.cmdOK.setValue(true);
    });
    t.cmdNastav_Click();
}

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

// A word of a PDF and its box in points from the top left corner of its page.
struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;
};

inline std::vector<PdfWord> pdfWordBoxesOf(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    p.waitForFinished(20000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    for (auto it = re.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble()});
    }
    return words;
}

inline const PdfWord *findWord(const std::vector<PdfWord> &words, const QString &text)
{
    for (const PdfWord &w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// The first page's size as pdfinfo gives it in points, such as "595.276 x 841.89".
inline QString pdfPageSizeOf(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(20000);
    static const QRegularExpression re(QStringLiteral(R"re(Page size:\s+([\d.]+ x [\d.]+))re"));
    return re.match(QString::fromUtf8(p.readAllStandardOutput())).captured(1);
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
