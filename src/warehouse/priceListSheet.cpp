#include "priceListSheet.h"

#include "common/zipReader.h"
#include "xlsReader.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

namespace pricelistimport {

namespace {

QString tooManyRows() { return TooManyRowsText(); }

// ---- .xlsx ------------------------------------------------------------------------------

struct OpenError {
    QString text;
};

QByteArray member(zipreader::ZipReader &zip, const QString &name, bool required)
{
    QString path = name;
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    if (!zip.contains(path)) {
        if (required)
            throw OpenError{QStringLiteral("V souboru chybí část %1.").arg(path)};
        return {};
    }
    QByteArray data;
    if (!zip.read(path, data))
        throw OpenError{zip.error()};
    return data;
}

void failIfBroken(const QXmlStreamReader &xml, const QString &part)
{
    if (xml.hasError())
        throw OpenError{QStringLiteral("Část %1 souboru je poškozena: %2").arg(part, xml.errorString())};
}

// The text of the element the reader stands on: its <t> children, runs included,
// phonetic hints left out.
QString stringItem(QXmlStreamReader &xml)
{
    QString text;
    int phonetic = 0;
    const QStringView end = xml.name();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return text;
}

// The column (0 for A) of a cell reference such as "C12"; -1 when it has no letters.
int columnOf(QStringView ref)
{
    int col = 0, letters = 0;
    for (QChar ch : ref) {
        if (!ch.isLetter())
            break;
        col = col * 26 + (ch.toUpper().unicode() - 'A' + 1);
        ++letters;
    }
    return letters ? col - 1 : -1;
}

Sheet readXlsx(const QString &path)
{
    Sheet sheet;
    zipreader::ZipReader zip;
    if (!zip.open(path)) {
        sheet.error = zip.error();
        return sheet;
    }
    QStringList shared;
    QByteArray sheetXml;
    try {
        // The first sheet of the workbook and the part its relation names.
        QString firstId;
        {
            QXmlStreamReader xml(member(zip, QStringLiteral("xl/workbook.xml"), true));
            while (!xml.atEnd() && firstId.isEmpty()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
                    for (const auto &a : xml.attributes())
                        if (a.name() == QLatin1String("id"))
                            firstId = a.value().toString();
            }
            failIfBroken(xml, QStringLiteral("xl/workbook.xml"));
            if (firstId.isEmpty())
                throw OpenError{QStringLiteral("Sešit neobsahuje žádný list.")};
        }
        QString target;
        {
            QXmlStreamReader xml(member(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), true));
            while (!xml.atEnd() && target.isEmpty()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("Relationship") &&
                    xml.attributes().value(QLatin1String("Id")) == firstId)
                    target = xml.attributes().value(QLatin1String("Target")).toString();
            }
            failIfBroken(xml, QStringLiteral("xl/_rels/workbook.xml.rels"));
            if (target.isEmpty())
                throw OpenError{QStringLiteral("Sešit neodkazuje na svůj první list.")};
        }
        if (!target.startsWith(QLatin1Char('/')))
            target = QStringLiteral("xl/") + target;
        const QByteArray strings = member(zip, QStringLiteral("xl/sharedStrings.xml"), false);
        if (!strings.isEmpty()) {
            QXmlStreamReader xml(strings);
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                    shared << stringItem(xml);
            }
            failIfBroken(xml, QStringLiteral("xl/sharedStrings.xml"));
        }
        sheetXml = member(zip, target, true);
    } catch (const OpenError &e) {
        sheet.error = e.text;
        return sheet;
    }

    // The sheet, row by row, up to the first row without a value in A.
    sheet.status = Sheet::ReadFailed;
    QXmlStreamReader xml(sheetXml);
    int expectedRow = 1;
    SheetRow row;
    bool inRow = false;
    int nextCol = 0;
    auto endRow = [&]() -> bool {  // false: the data end here
        inRow = false;
        const Cell &a = row[0];
        if (a.kind == Cell::Empty || (a.kind == Cell::Text && a.text.isEmpty()))
            return false;
        if (static_cast<int>(sheet.rows.size()) >= kMaxRows)
            throw OpenError{tooManyRows()};
        sheet.rows.push_back(row);
        ++expectedRow;
        return true;
    };
    try {
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("row")) {
                const QStringView r = xml.attributes().value(QLatin1String("r"));
                const int number = r.isEmpty() ? expectedRow : r.toInt();
                if (number != expectedRow)  // a row left out is an empty A
                    break;
                row = SheetRow{};
                inRow = true;
                nextCol = 0;
            } else if (xml.isStartElement() && xml.name() == QLatin1String("c") && inRow) {
                const auto attrs = xml.attributes();
                const QStringView ref = attrs.value(QLatin1String("r"));
                const int col = ref.isEmpty() ? nextCol : columnOf(ref);
                nextCol = col + 1;
                const QString type = attrs.value(QLatin1String("t")).toString();
                QString value;
                bool hasValue = false, inlineText = false;
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
                        value = xml.readElementText();
                        hasValue = true;
                    } else if (xml.isStartElement() && xml.name() == QLatin1String("is")) {
                        value = stringItem(xml);
                        hasValue = inlineText = true;
                    } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                        break;
                    }
                }
                if (col < 0 || col >= 8 || !hasValue)
                    continue;
                Cell &cell = row[col];
                if (type == QLatin1String("s")) {
                    bool ok = false;
                    const int i = value.toInt(&ok);
                    if (!ok || i < 0 || i >= shared.size())
                        throw OpenError{QStringLiteral("Buňka %1 odkazuje na neexistující text.").arg(ref.toString())};
                    cell.kind = Cell::Text;
                    cell.text = shared[i];
                } else if (inlineText || type == QLatin1String("str") || type == QLatin1String("inlineStr")) {
                    cell.kind = Cell::Text;
                    cell.text = value;
                } else if (type == QLatin1String("b")) {
                    cell.kind = Cell::Boolean;
                    cell.number = value.trimmed() == QLatin1String("1") ? -1 : 0;
                } else if (type == QLatin1String("e")) {
                    cell.kind = Cell::Error;
                    cell.text = value;
                } else {
                    bool ok = false;
                    cell.number = value.trimmed().toDouble(&ok);
                    if (!ok)
                        throw OpenError{QStringLiteral("Buňka %1 nemá platnou hodnotu.").arg(ref.toString())};
                    cell.kind = Cell::Number;
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("row") && inRow) {
                if (!endRow())
                    break;
            } else if (xml.isEndElement() && xml.name() == QLatin1String("sheetData")) {
                break;
            }
        }
        failIfBroken(xml, QStringLiteral("list"));
    } catch (const OpenError &e) {
        sheet.error = e.text;
        return sheet;
    }
    sheet.status = Sheet::Read;
    return sheet;
}

} // namespace

QString TooManyRowsText() { return QStringLiteral("Soubor má více než %1 vyplněných řádků.").arg(kMaxRows); }

Sheet ReadSheet(const QString &path)
{
    QFile f(path);
    QByteArray head;
    if (f.open(QIODevice::ReadOnly))
        head = f.read(8);
    f.close();
    if (head.startsWith("PK"))
        return readXlsx(path);
    if (head.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        return ReadXls(path);
    Sheet sheet;
    sheet.error = QStringLiteral("Soubor není sešit XLS ani XLSX.");
    return sheet;
}

} // namespace pricelistimport
