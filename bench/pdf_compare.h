#pragma once

// Both sides' PDF files as a reader sees them: poppler's pdfinfo for the pages and
// pdftotext for the text in the order it was written. A ratio of two PDF writers is
// printed only once both files show the same.

#include "ratio_reporter.h"

#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>

struct PdfSeen {
    int pages = -1;  // -1: the file is missing or the reader refused it
    QByteArray text;
};

// The reader's output, empty with `ok` false when it did not run to a clean end.
inline QByteArray runPdfReader(const QString &program, const QStringList &args, bool &ok)
{
    QProcess p;
    p.start(program, args);
    ok = p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return ok ? p.readAllStandardOutput() : QByteArray();
}

inline PdfSeen readPdf(const QString &file)
{
    PdfSeen seen;
    if (!QFileInfo::exists(file))
        return seen;
    bool ok = false;
    const QByteArray info = runPdfReader(QStringLiteral("pdfinfo"), {file}, ok);
    if (!ok)
        return seen;
    int pages = -1;
    for (const QByteArray &line : info.split('\n'))
        if (line.startsWith("Pages:"))
            pages = line.mid(6).trimmed().toInt();
    seen.text = runPdfReader(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                                           QStringLiteral("UTF-8"), file, QStringLiteral("-")},
                             ok);
    seen.pages = ok ? pages : -1;
    return seen;
}

// Prints whether the program's file and the bare side's show the same pages and text,
// and where they first differ; true when they do, otherwise the run fails (sameWork).
inline bool printPdfComparison(const QString &programFile, const QString &bareFile)
{
    const PdfSeen program = readPdf(programFile), bare = readPdf(bareFile);
    if (program.pages < 0 || bare.pages < 0) {
        std::printf("  the files NOT compared: %s could not be read (pdfinfo and pdftotext of poppler-utils)\n",
                    program.pages < 0 ? "the program's" : "the bare side's");
        return sameWork::check(false, "the PDF files could not be read back");
    }
    if (program.pages == bare.pages && program.text == bare.text) {
        std::printf("  both files read back (pdftotext): the same %d pages and the same text (%lld characters)\n",
                    program.pages, static_cast<long long>(program.text.size()));
        return true;
    }
    qsizetype at = 0;
    while (at < program.text.size() && at < bare.text.size() && program.text[at] == bare.text[at])
        ++at;
    const auto lineAt = [at](const QByteArray &t) {
        const qsizetype from = at > 0 ? t.lastIndexOf('\n', at - 1) + 1 : 0;
        const qsizetype end = t.indexOf('\n', from);
        return t.mid(from, end < 0 ? -1 : end - from);
    };
    std::printf("  the files DIFFER as read back (pdftotext): %d and %d pages; the first different line:\n"
                "    program: %s\n    bare:    %s\n",
                program.pages, bare.pages, lineAt(program.text).constData(), lineAt(bare.text).constData());
    return sameWork::check(false, "the PDF files show other pages or text");
}
