#include "xlsReader.h"

#include "common/modMain.h"

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace pricelistimport {

namespace {

struct Broken {
    QString text;
};

QString brokenDocument() { return QStringLiteral("Složený dokument sešitu je poškozen."); }
QString brokenRecords() { return QStringLiteral("Záznamy sešitu jsou poškozeny."); }

quint16 u16(const QByteArray &b, qsizetype at, const QString &fault = brokenRecords())
{
    if (at < 0 || at + 2 > b.size())
        throw Broken{fault};
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 u32(const QByteArray &b, qsizetype at, const QString &fault = brokenRecords())
{
    if (at < 0 || at + 4 > b.size())
        throw Broken{fault};
    return qFromLittleEndian<quint32>(b.constData() + at);
}

double f64(const QByteArray &b, qsizetype at)
{
    if (at < 0 || at + 8 > b.size())
        throw Broken{brokenRecords()};
    return qFromLittleEndian<double>(b.constData() + at);
}

quint8 u8(const QByteArray &b, qsizetype at)
{
    if (at < 0 || at >= b.size())
        throw Broken{brokenRecords()};
    return quint8(b.at(at));
}

// The streams of a compound document (the container of an .xls file).
class CompoundDocument {
public:
    explicit CompoundDocument(const QByteArray &file) : file_(file)
    {
        if (!file_.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")) || file_.size() < 512)
            throw Broken{brokenDocument()};
        const quint16 shift = word(0x1E);
        if ((shift != 9 && shift != 12) || word(0x20) != 6)
            throw Broken{brokenDocument()};
        sector_ = 1 << shift;
        miniCutoff_ = dword(0x38);
        // The allocation table's sectors: 109 in the header, the rest in a chain of their own.
        // No table can have more sectors than the file, and no chain may pass one twice:
        // a damaged or hostile file must not make any loop outrun the file's own size.
        const quint32 fatSectors = dword(0x2C);
        if (fatSectors > sectorCount())
            throw Broken{brokenDocument()};
        std::vector<quint32> fat;
        for (int i = 0; i < 109 && fat.size() < fatSectors; ++i)
            fat.push_back(dword(0x4C + 4 * i));
        const int perSector = sector_ / 4 - 1;
        std::vector<bool> seen(sectorCount(), false);
        for (quint32 next = dword(0x44); fat.size() < fatSectors;) {
            if (next >= sectorCount() || seen[next])
                throw Broken{brokenDocument()};
            seen[next] = true;
            const qsizetype at = offset(next);
            for (int i = 0; i < perSector && fat.size() < fatSectors; ++i)
                fat.push_back(dword(at + 4 * i));
            next = dword(at + 4 * perSector);
        }
        for (quint32 s : fat) {
            const qsizetype at = offset(s);
            for (int i = 0; i < sector_ / 4; ++i)
                fat_.push_back(dword(at + 4 * i));
        }
        directory_ = chain(fat_, dword(0x30), -1, false);
        const QByteArray miniFat = chain(fat_, dword(0x3C), -1, false);
        for (qsizetype at = 0; at + 4 <= miniFat.size(); at += 4)
            miniFat_.push_back(u32(miniFat, at, brokenDocument()));
        // The root entry holds the small streams.
        if (directory_.size() < 128 || directory_.at(66) != 5)
            throw Broken{brokenDocument()};
        miniStream_ = chain(fat_, u32(directory_, 116, brokenDocument()), u32(directory_, 120, brokenDocument()), false);
    }

    // The stream of one of the names, empty when there is none.
    QByteArray stream(const QStringList &names) const
    {
        for (qsizetype at = 0; at + 128 <= directory_.size(); at += 128) {
            const int nameBytes = u16(directory_, at + 64, brokenDocument());
            if (directory_.at(at + 66) != 2 || nameBytes < 2 || nameBytes > 64)
                continue;
            const QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(directory_.constData() + at),
                                                    nameBytes / 2 - 1);
            if (!names.contains(name, Qt::CaseInsensitive))
                continue;
            const quint32 start = u32(directory_, at + 116, brokenDocument());
            const quint32 size = u32(directory_, at + 120, brokenDocument());
            return size < miniCutoff_ ? chain(miniFat_, start, size, true) : chain(fat_, start, size, false);
        }
        return {};
    }

private:
    static constexpr quint32 kMaxSector = 0xFFFFFFFA;
    static constexpr quint32 kEndOfChain = 0xFFFFFFFE;

    quint16 word(qsizetype at) const { return u16(file_, at, brokenDocument()); }
    quint32 dword(qsizetype at) const { return u32(file_, at, brokenDocument()); }
    quint32 sectorCount() const { return quint32(file_.size() / sector_); }
    qsizetype offset(quint32 sector) const
    {
        const qsizetype at = (qsizetype(sector) + 1) * sector_;
        // Whole sectors only: a file cut short anywhere is damaged.
        if (sector >= kMaxSector || at + sector_ > file_.size())
            throw Broken{brokenDocument()};
        return at;
    }
    // The sectors of a chain one after another, cut to size (the whole chain below 0).
    QByteArray chain(const std::vector<quint32> &table, quint32 start, qint64 size, bool mini) const
    {
        QByteArray out;
        const int unit = mini ? 64 : sector_;
        const qsizetype units = mini ? miniStream_.size() / 64 : qsizetype(sectorCount());
        if (size > qint64(units) * unit)
            throw Broken{brokenDocument()};
        std::vector<bool> seen(size_t(units), false);
        for (quint32 s = start; s != kEndOfChain;) {
            if (size >= 0 && out.size() >= size)
                break;
            if (s >= table.size() || qsizetype(s) >= units || seen[s])
                throw Broken{brokenDocument()};
            seen[s] = true;
            if (mini) {
                if ((qsizetype(s) + 1) * 64 > miniStream_.size())
                    throw Broken{brokenDocument()};
                out.append(miniStream_.constData() + qsizetype(s) * 64, 64);
            } else {
                const qsizetype at = offset(s);
                out.append(file_.constData() + at, unit);
            }
            s = table[s];
        }
        if (size >= 0) {
            if (out.size() < size)
                throw Broken{brokenDocument()};
            out.truncate(size);
        }
        return out;
    }

    const QByteArray &file_;
    int sector_ = 512;
    quint32 miniCutoff_ = 4096;
    std::vector<quint32> fat_, miniFat_;
    QByteArray directory_, miniStream_;
};

enum : quint16 {
    kFormula = 0x0006,
    kEof = 0x000A,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kCodePage = 0x0042,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kRString = 0x00D6,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kBof = 0x0809,
};

struct Record {
    quint16 id = 0;
    QByteArray data;
};

// The records of a workbook stream from an offset.
class Records {
public:
    Records(const QByteArray &stream, qsizetype at) : stream_(stream), at_(at) {}
    bool next(Record &r)
    {
        if (at_ + 4 > stream_.size())
            return false;
        r.id = u16(stream_, at_);
        const quint16 length = u16(stream_, at_ + 2);
        if (at_ + 4 + length > stream_.size())
            throw Broken{brokenRecords()};
        r.data = stream_.mid(at_ + 4, length);
        at_ += 4 + length;
        return true;
    }
    // The next record's id, 0 at the end.
    quint16 peek() const { return at_ + 4 <= stream_.size() ? u16(stream_, at_) : 0; }

private:
    const QByteArray &stream_;
    qsizetype at_;
};

// Bytes over a record and its CONTINUE records; a text's characters broken by a
// CONTINUE go on after a new flags byte there.
class Segments {
public:
    explicit Segments(std::vector<QByteArray> parts) : parts_(std::move(parts)) {}
    bool atEnd()
    {
        skipEmpty();
        return part_ >= parts_.size();
    }
    quint8 byte()
    {
        skipEmpty();
        if (part_ >= parts_.size())
            throw Broken{brokenRecords()};
        return quint8(parts_[part_].at(at_++));
    }
    quint16 word() { return quint16(byte() | (byte() << 8)); }
    quint32 dword() { return quint32(word()) | (quint32(word()) << 16); }
    void skip(quint32 n)
    {
        for (; n > 0; --n)
            byte();
    }
    // An XLUnicodeRichExtendedString.
    QString text()
    {
        const quint16 length = word();
        quint8 flags = byte();
        const quint16 runs = (flags & 0x08) ? word() : 0;
        const quint32 extra = (flags & 0x04) ? dword() : 0;
        QString out;
        out.reserve(length);
        for (int i = 0; i < length; ++i) {
            skipEmpty();
            if (i > 0 && at_ == 0)  // the characters go on in a CONTINUE
                flags = byte();
            out += (flags & 0x01) ? QChar(word()) : QChar(byte());
        }
        skip(4u * runs + extra);
        return out;
    }

private:
    void skipEmpty()
    {
        while (part_ < parts_.size() && at_ >= parts_[part_].size()) {
            ++part_;
            at_ = 0;
        }
    }
    std::vector<QByteArray> parts_;
    size_t part_ = 0;
    qsizetype at_ = 0;
};

QString errorText(quint8 code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    default: return QStringLiteral("#N/A");
    }
}

Cell numberCell(double value)
{
    Cell c;
    c.kind = Cell::Number;
    c.number = value;
    return c;
}

Cell textCell(const QString &text)
{
    Cell c;
    c.kind = Cell::Text;
    c.text = text;
    return c;
}

Cell boolErrCell(quint8 value, bool isError)
{
    Cell c;
    if (isError) {
        c.kind = Cell::Error;
        c.text = errorText(value);
    } else {
        c.kind = Cell::Boolean;
        c.number = value ? -1 : 0;
    }
    return c;
}

// An RK number: a double's upper 30 bits or a 30-bit integer, perhaps divided by 100.
double rkValue(quint32 rk)
{
    double v = 0;
    if (rk & 0x02) {
        v = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 0x01) ? v / 100 : v;
}

class SheetReader {
public:
    explicit SheetReader(const QByteArray &book) : book_(book) {}

    std::map<std::pair<unsigned, unsigned>, Cell> cells;

    // The status turns to ReadFailed where the sheet's own records begin.
    void read(Sheet::Status &status)
    {
        Records globals(book_, 0);
        Record r;
        if (!globals.next(r) || r.id != kBof)
            throw Broken{QStringLiteral("Sešit není ve formátu Excelu 5 až 2003.")};
        const quint16 version = u16(r.data, 0);
        if (version != 0x0600 && version != 0x0500)
            throw Broken{QStringLiteral("Sešit není ve formátu Excelu 5 až 2003.")};
        biff8_ = version == 0x0600;
        qint64 sheetAt = -1;
        while (globals.next(r) && r.id != kEof) {
            if (r.id == kFilePass)
                throw Broken{QStringLiteral("Sešit je chráněn heslem.")};
            if (r.id == kCodePage)
                windows1250_ = u16(r.data, 0) == 1250;
            else if (r.id == kBoundSheet && sheetAt < 0 && u8(r.data, 5) == 0)
                sheetAt = u32(r.data, 0);
            else if (r.id == kSst)
                readSharedStrings(globals, r.data);
        }
        if (sheetAt < 0)
            throw Broken{QStringLiteral("Sešit neobsahuje žádný list.")};
        status = Sheet::ReadFailed;
        readCells(sheetAt);
    }

private:
    void readSharedStrings(Records &globals, const QByteArray &sst)
    {
        std::vector<QByteArray> parts{sst.mid(8)};
        Record c;
        while (globals.peek() == kContinue && globals.next(c))
            parts.push_back(c.data);
        const quint32 unique = u32(sst, 4);
        Segments s(std::move(parts));
        for (quint32 i = 0; i < unique && !s.atEnd(); ++i)
            shared_.push_back(s.text());
    }

    // A LABEL's or RSTRING's text: BIFF8's unicode string, BIFF5's bytes in the code page.
    QString labelText(const QByteArray &data) const
    {
        if (biff8_)
            return Segments({data.mid(6)}).text();
        const quint16 length = u16(data, 6);
        if (8 + length > data.size())
            throw Broken{brokenRecords()};
        const QByteArray bytes = data.mid(8, length);
        return windows1250_ ? modMain::FromWindows1250(bytes) : QString::fromLatin1(bytes);
    }

    void put(unsigned row, unsigned col, const Cell &cell)
    {
        if (col < 8)
            cells[{row, col}] = cell;
    }

    void readCells(qint64 at)
    {
        Records sheet(book_, at);
        Record r;
        if (!sheet.next(r) || r.id != kBof)
            throw Broken{brokenRecords()};
        // A formula with a text result: the text follows in the next STRING record.
        std::pair<unsigned, unsigned> textResult{0, 8};
        while (sheet.next(r) && r.id != kEof) {
            const QByteArray &d = r.data;
            switch (r.id) {
            case kNumber:
                put(u16(d, 0), u16(d, 2), numberCell(f64(d, 6)));
                break;
            case kRk:
                put(u16(d, 0), u16(d, 2), numberCell(rkValue(u32(d, 6))));
                break;
            case kMulRk: {
                const unsigned row = u16(d, 0), first = u16(d, 2);
                const int count = int((d.size() - 6) / 6);
                for (int i = 0; i < count; ++i)
                    put(row, first + i, numberCell(rkValue(u32(d, 4 + 6 * i + 2))));
                break;
            }
            case kLabelSst: {
                const quint32 index = u32(d, 6);
                if (index >= shared_.size())
                    throw Broken{brokenRecords()};
                put(u16(d, 0), u16(d, 2), textCell(shared_[index]));
                break;
            }
            case kLabel:
            case kRString:
                put(u16(d, 0), u16(d, 2), textCell(labelText(d)));
                break;
            case kBoolErr:
                put(u16(d, 0), u16(d, 2), boolErrCell(u8(d, 6), u8(d, 7) != 0));
                break;
            case kFormula: {
                const unsigned row = u16(d, 0), col = u16(d, 2);
                Cell c;
                if (u16(d, 12) != 0xFFFF) {
                    c = numberCell(f64(d, 6));
                } else if (u8(d, 6) == 0) {
                    c = textCell(QString());
                    textResult = {row, col};
                } else if (u8(d, 6) == 1 || u8(d, 6) == 2) {
                    c = boolErrCell(u8(d, 8), u8(d, 6) == 2);
                }
                put(row, col, c);
                break;
            }
            case kString:
                if (textResult.second < 8) {
                    cells[textResult].text = biff8_ ? Segments({d}).text() : labelText(QByteArray(6, '\0') + d);
                    textResult.second = 8;
                }
                break;
            default:
                break;
            }
        }
    }

    const QByteArray &book_;
    bool biff8_ = true;
    bool windows1250_ = false;
    std::vector<QString> shared_;
};

} // namespace

Sheet ReadXls(const QString &path)
{
    Sheet sheet;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        sheet.error = f.errorString();
        return sheet;
    }
    const QByteArray file = f.readAll();
    f.close();
    std::map<std::pair<unsigned, unsigned>, Cell> cells;
    try {
        const CompoundDocument document(file);
        const QByteArray book = document.stream({QStringLiteral("Workbook"), QStringLiteral("Book")});
        if (book.isEmpty())
            throw Broken{QStringLiteral("V sešitu chybí jeho listy.")};
        SheetReader reader(book);
        reader.read(sheet.status);
        cells = std::move(reader.cells);
    } catch (const Broken &b) {
        sheet.error = b.text;
        return sheet;
    }
    sheet.status = Sheet::ReadFailed;
    for (unsigned r = 0;; ++r) {
        SheetRow row;
        for (unsigned c = 0; c < 8; ++c)
            if (const auto it = cells.find({r, c}); it != cells.end())
                row[c] = it->second;
        const Cell &a = row[0];
        if (a.kind == Cell::Empty || (a.kind == Cell::Text && a.text.isEmpty()))
            break;
        if (static_cast<int>(sheet.rows.size()) >= kMaxRows) {
            sheet.error = TooManyRowsText();
            return sheet;
        }
        sheet.rows.push_back(row);
    }
    sheet.status = Sheet::Read;
    return sheet;
}

} // namespace pricelistimport
