#pragma once

// Reading back a workbook the export wrote: a part as `unzip -p` gives it, and the first
// sheet's cells.

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace testsupport {

inline QByteArray unzipPart(const QString &xlsx, const QString &part)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, part});
    p.waitForFinished(10000);
    return p.readAllStandardOutput();
}

// OOXML writes control characters as _xHHHH_.
inline QString unescapeOoxml(QString s)
{
    static const QRegularExpression esc(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QRegularExpressionMatch m;
    while ((m = esc.match(s)).hasMatch())
        s.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toUShort(nullptr, 16)));
    return s;
}

// The cells of the first sheet by their names ("A1"), with shared strings resolved;
// with types, each cell's kind too: "s" a text, "n" a number, "f" a formula. A part
// that is not whole XML stops its reading where it breaks.
inline QMap<QString, QString> readCells(const QString &xlsx, QMap<QString, QString> *types = nullptr)
{
    QStringList shared;
    {
        QXmlStreamReader x(unzipPart(xlsx, QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                inSi = true;
                current.clear();
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && inSi) {
                current += unescapeOoxml(x.readElementText());
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                shared << current;
                inSi = false;
            }
        }
    }
    QMap<QString, QString> cells;
    QXmlStreamReader x(unzipPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, type;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
            if (types)
                types->insert(ref, type.isEmpty() ? QStringLiteral("n") : type);
        } else if (x.isStartElement() && x.name() == QLatin1String("f")) {
            if (types)
                types->insert(ref, QStringLiteral("f"));
            cells.insert(ref, QStringLiteral("FORMULA:") + x.readElementText());
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            cells.insert(ref, type == QLatin1String("s") ? shared.value(v.toInt()) : v);
        }
    }
    return cells;
}

} // namespace testsupport
