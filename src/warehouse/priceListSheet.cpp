#include "priceListSheet.h"

#include "xlsReader.h"

#include <minizip/unzip.h>

#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>
#include <memory>
#include <new>

namespace pricelistimport {

namespace {

QString tooManyRows() { return TooManyRowsText(); }

// ---- .xlsx ------------------------------------------------------------------------------

struct OpenError {
    QString text;
};

QString damagedZip() { return QStringLiteral("Obsah archivu ZIP je poškozen."); }
QString brokenPart(const QString &part, const QXmlStreamReader &xml)
{
    return QStringLiteral("Část %1 souboru je poškozena: %2").arg(part, xml.errorString());
}
QString damagedMember(const QString &name) { return QStringLiteral("Část %1 archivu je poškozena.").arg(name); }

// One member of the workbook's zip as a stream for QXmlStreamReader, inflated by minizip
// piece by piece. What a member may unpack to is capped, and so is a run of bytes without
// a "<" (one text or blank run), because the XML reader keeps such a run whole in memory:
// a small hostile file cannot make the import take gigabytes.
class MemberStream : public QIODevice {
public:
    MemberStream(unzFile zip, const QString &name) : zip_(zip), name_(name)
    {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            throw OpenError{damagedZip()};
        if (info.flag & 1)
            throw OpenError{QStringLiteral("Soubor je zašifrován.")};
        if (info.compression_method != 0 && info.compression_method != Z_DEFLATED)
            throw OpenError{QStringLiteral("Část %1 archivu je zabalena neznámým způsobem.").arg(name)};
        if (unzOpenCurrentFile(zip_) != UNZ_OK)
            throw OpenError{damagedMember(name)};
        claimed_ = qint64(info.uncompressed_size);
        open(QIODevice::ReadOnly);
    }
    ~MemberStream() override
    {
        if (!closed_)
            unzCloseCurrentFile(zip_);
    }
    bool isSequential() const override { return true; }
    // The reason the stream stopped early; empty while it reads well.
    const QString &fault() const { return fault_; }
    // Reads what the XML reader left to the member's end, so that its size and CRC are
    // checked as well; the reason the stream failed, empty when it is whole.
    const QString &finish()
    {
        char rest[1 << 16];
        while (fault_.isEmpty() && !closed_)
            readData(rest, sizeof rest);
        return fault_;
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (!fault_.isEmpty() || closed_ || maxSize <= 0)
            return fault_.isEmpty() ? 0 : -1;
        const int n = unzReadCurrentFile(zip_, data, unsigned(std::min<qint64>(maxSize, 1 << 16)));
        if (n < 0)
            return fail(damagedMember(name_));
        if (n == 0) {
            closed_ = true;
            // The library checks the member's CRC when it is read to its end.
            // A member shorter than its directory says is damaged too.
            if (unzCloseCurrentFile(zip_) != UNZ_OK || total_ != claimed_)
                return fail(damagedMember(name_));
            return 0;
        }
        total_ += n;
        if (total_ > kMemberLimit)
            return fail(QStringLiteral("Část %1 archivu je po rozbalení větší než %2 MB.").arg(name_).arg(kMemberLimit >> 20));
        for (int i = 0; i < n; ++i) {
            if (data[i] == '<')
                run_ = 0;
            else if (++run_ > kRunLimit)
                return fail(QStringLiteral("Část %1 archivu obsahuje příliš dlouhý text.").arg(name_));
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    static constexpr qint64 kMemberLimit = qint64(64) << 20;
    // A cell's longest text (32,767 characters) even when every one is written as an entity.
    static constexpr qint64 kRunLimit = 32767 * 8;

    qint64 fail(const QString &text)
    {
        fault_ = text;
        return -1;
    }
    unzFile zip_;
    QString name_;
    QString fault_;
    qint64 total_ = 0, run_ = 0, claimed_ = 0;
    bool closed_ = false;
};

struct ZipCloser {
    void operator()(void *zip) const { unzClose(zip); }
};
using Zip = std::unique_ptr<void, ZipCloser>;

// A part read by one of the public readers: the stream's own fault comes first.
void failIfRefused(const QString &error, MemberStream &member)
{
    if (!member.fault().isEmpty())
        throw OpenError{member.fault()};
    if (!error.isEmpty())
        throw OpenError{error};
    if (!member.finish().isEmpty())
        throw OpenError{member.fault()};
}

void failIfBroken(const QXmlStreamReader &xml, MemberStream &member, const QString &part)
{
    failIfRefused(xml.hasError() ? brokenPart(part, xml) : QString(), member);
}

QString cellTooLong(QStringView ref)
{
    return QStringLiteral("Buňka %1 obsahuje text delší než 32767 znaků.").arg(ref.toString());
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
            if (text.size() > kMaxCellText)
                break;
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
// A column beyond the format's last, XFD, refuses the sheet.
int columnOf(QStringView ref)
{
    int col = 0, letters = 0;
    for (QChar ch : ref) {
        const char16_t c = ch.toUpper().unicode();
        if (c < u'A' || c > u'Z')
            break;
        if (++letters > 3)
            break;
        col = col * 26 + (c - u'A' + 1);
    }
    if (letters > 3 || col > kMaxColumns)
        throw OpenError{QStringLiteral("Buňka %1 leží mimo rozsah listu.").arg(ref.toString())};
    return letters ? col - 1 : -1;
}

void readSharedStrings(QXmlStreamReader &xml, QStringList &shared, TextBudget &budget)
{
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            const QString text = stringItem(xml);
            if (text.size() > kMaxCellText)
                throw OpenError{QStringLiteral("Sdílený text č. %1 je delší než 32767 znaků.").arg(shared.size())};
            budget.take(text);
            shared << text;
        }
    }
}

void readSheetRows(QXmlStreamReader &xml, const QStringList &shared, TextBudget &budget, Sheet &sheet)
{
    // The sheet, row by row, up to the first row without a value in A.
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
            const QString ref = attrs.value(QLatin1String("r")).toString();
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
                if (value.size() > kMaxCellText)
                    throw OpenError{cellTooLong(ref)};
            }
            if (col < 0 || col >= 8 || !hasValue)
                continue;
            Cell &cell = row[col];
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int i = value.toInt(&ok);
                if (!ok || i < 0 || i >= shared.size())
                    throw OpenError{QStringLiteral("Buňka %1 odkazuje na neexistující text.").arg(ref)};
                cell.kind = Cell::Text;
                cell.text = shared[i];
            } else if (inlineText || type == QLatin1String("str") || type == QLatin1String("inlineStr")) {
                budget.take(value);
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
                    throw OpenError{QStringLiteral("Buňka %1 nemá platnou hodnotu.").arg(ref)};
                cell.kind = Cell::Number;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("row") && inRow) {
            if (!endRow())
                break;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("sheetData")) {
            break;
        }
    }
}

// The member of that name, positioned and open; null when it is missing and not required.
std::unique_ptr<MemberStream> openMember(unzFile zip, const QString &name, bool required)
{
    QString path = name;
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    const int rc = unzLocateFile(zip, path.toUtf8().constData(), 1);
    if (rc == UNZ_END_OF_LIST_OF_FILE) {
        if (required)
            throw OpenError{QStringLiteral("V souboru chybí část %1.").arg(path)};
        return nullptr;
    }
    if (rc != UNZ_OK)
        throw OpenError{damagedZip()};
    return std::make_unique<MemberStream>(zip, path);
}

Sheet readXlsx(const QString &path)
{
    Sheet sheet;
    const Zip zip(unzOpen64(QFile::encodeName(path).constData()));
    if (!zip) {
        sheet.error = QStringLiteral("Soubor není archiv ZIP nebo je neúplný.");
        return sheet;
    }
    TextBudget budget;
    QStringList shared;
    QString target;
    try {
        // The first sheet of the workbook and the part its relation names.
        QString firstId;
        {
            const auto member = openMember(zip.get(), QStringLiteral("xl/workbook.xml"), true);
            QXmlStreamReader xml(member.get());
            while (!xml.atEnd() && firstId.isEmpty()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
                    for (const auto &a : xml.attributes())
                        if (a.name() == QLatin1String("id"))
                            firstId = a.value().toString();
            }
            failIfBroken(xml, *member, QStringLiteral("xl/workbook.xml"));
            if (firstId.isEmpty())
                throw OpenError{QStringLiteral("Sešit neobsahuje žádný list.")};
        }
        {
            const auto member = openMember(zip.get(), QStringLiteral("xl/_rels/workbook.xml.rels"), true);
            QXmlStreamReader xml(member.get());
            while (!xml.atEnd() && target.isEmpty()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("Relationship") &&
                    xml.attributes().value(QLatin1String("Id")) == firstId)
                    target = xml.attributes().value(QLatin1String("Target")).toString();
            }
            failIfBroken(xml, *member, QStringLiteral("xl/_rels/workbook.xml.rels"));
            if (target.isEmpty())
                throw OpenError{QStringLiteral("Sešit neodkazuje na svůj první list.")};
        }
        if (!target.startsWith(QLatin1Char('/')))
            target = QStringLiteral("xl/") + target;
        if (const auto member = openMember(zip.get(), QStringLiteral("xl/sharedStrings.xml"), false))
            failIfRefused(ReadSharedStrings(*member, shared, budget), *member);
        const auto member = openMember(zip.get(), target, true);
        sheet.status = Sheet::ReadFailed;
        failIfRefused(ReadSheetRows(*member, shared, budget, sheet), *member);
    } catch (const OpenError &e) {
        sheet.error = e.text;
        sheet.rows.clear();
        return sheet;
    }
    sheet.status = Sheet::Read;
    return sheet;
}

} // namespace

void TextBudget::take(const QString &text)
{
    used_ += 64 + 2 * qint64(text.size());
    if (used_ > kLimit)
        throw OpenError{QStringLiteral("Sešit obsahuje více textu, než lze načíst.")};
}

QString ReadSharedStrings(QIODevice &in, QStringList &shared, TextBudget &budget)
{
    QXmlStreamReader xml(&in);
    try {
        readSharedStrings(xml, shared, budget);
    } catch (const OpenError &e) {
        return e.text;
    }
    return xml.hasError() ? brokenPart(QStringLiteral("xl/sharedStrings.xml"), xml) : QString();
}

QString ReadSheetRows(QIODevice &in, const QStringList &shared, TextBudget &budget, Sheet &sheet)
{
    QXmlStreamReader xml(&in);
    try {
        readSheetRows(xml, shared, budget, sheet);
    } catch (const OpenError &e) {
        sheet.rows.clear();
        return e.text;
    }
    if (xml.hasError()) {
        sheet.rows.clear();
        return brokenPart(QStringLiteral("list"), xml);
    }
    return {};
}

QString OutOfMemoryText() { return QStringLiteral("Na obsah souboru nestačí paměť."); }

QString TooManyRowsText() { return QStringLiteral("Soubor má více než %1 vyplněných řádků.").arg(kMaxRows); }

Sheet ReadSheet(const QString &path)
{
    QFile f(path);
    QByteArray head;
    if (f.open(QIODevice::ReadOnly))
        head = f.read(8);
    f.close();
    // Whatever a file makes the readers allocate, running short of memory is the
    // file's fault to tell, never the end of the program.
    try {
        if (head.startsWith("PK"))
            return readXlsx(path);
        if (head.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
            return ReadXls(path);
    } catch (const std::bad_alloc &) {
        Sheet sheet;
        sheet.error = OutOfMemoryText();
        return sheet;
    }
    Sheet sheet;
    sheet.error = QStringLiteral("Soubor není sešit XLS ani XLSX.");
    return sheet;
}

} // namespace pricelistimport
