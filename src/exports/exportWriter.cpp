#include "exports/exportWriter.h"

#include "common/modMain.h"
#include "common/modMain_state.h"

#include "platform/core/filewrite.h"

#include <QDir>
#include <QFileInfo>

namespace exportWriter {

QString numberText(const Variant &v, bool singlePrecision)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    return modMain::DisplayNumberText(v.toDouble(), singlePrecision);
}

QString moneyText(Currency c) { return modMain::DisplayNumberText(c.toDouble()); }

QString moneyText(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    return moneyText(v.ccur());
}

std::optional<Currency> moneyTimesRate(const Variant &money, const Variant &rate)
{
    if (money.isNull() || money.isEmpty() || rate.isNull() || rate.isEmpty())
        return std::nullopt;
    return money.ccur() * Currency::fromDouble(rate.toDouble());
}

QString moneyTimesRateText(const Variant &money, const Variant &rate)
{
    const auto p = moneyTimesRate(money, rate);
    return p ? moneyText(*p) : QString();
}

QString dayDateText(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    const QDate d = v.toDate();
    if (!d.isValid())
        return QString();
    return QStringLiteral("%1.%2.%3").arg(d.day()).arg(d.month()).arg(d.year());
}

QString truthText(bool b) { return b ? QStringLiteral("PRAVDA") : QStringLiteral("NEPRAVDA"); }

QString plain(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    return v.toString();
}

Record &Record::fixed(const QString &fieldText)
{
    if (count_++)
        text_ += sep_;
    text_ += fieldText;
    return *this;
}

namespace {

// A character an 8-bit text file carries as it is.
bool carried(char16_t u)
{
    if (u >= 0x20 && u < 0x7F)
        return true;
    if (u < 0x20)
        return u == '\t' || u == '\r' || u == '\n';
    return u >= 0xA0 && !QChar::isSurrogate(u) && modMain::HasWindows1250(u);
}

} // namespace

QString fileText(const QString &text, int &changed)
{
    const QChar *p = text.constData();
    const QChar *const end = p + text.size();
    const QChar *q = p;
    while (q < end && carried(q->unicode()))
        ++q;
    if (q == end)
        return text;
    QString out;
    out.reserve(text.size());
    out.append(p, q - p);
    for (; q < end; ++q) {
        const char16_t u = q->unicode();
        if (carried(u)) {
            out += *q;
            continue;
        }
        ++changed;
        if (u < 0xA0)
            out += QLatin1Char(' ');
        else if (QChar::isHighSurrogate(u) && q + 1 < end && QChar::isLowSurrogate(q[1].unicode()))
            out += QLatin1Char('?'), ++q;  // one character beyond the BMP
        else if (!QChar::isSurrogate(u) && u != 0xFFFE && u != 0xFFFF)
            out += QLatin1Char('?');
    }
    return out;
}

Record &Record::add(const QString &fieldText)
{
    QString t = fileText(fieldText, *changed_);
    if (sep_ != QLatin1Char('\t'))
        t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (t.contains(sep_))
        t.replace(sep_, sep_ == QLatin1Char(';') ? QLatin1Char(',') : QLatin1Char(' '));
    return fixed(t);
}

Record &Record::empty(int count)
{
    for (int i = 0; i < count; ++i)
        fixed(QString());
    return *this;
}

QString withoutLineBreaks(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString t = text;
    t.remove(QStringLiteral("\r\n"));
    t.remove(QLatin1Char('\r'));
    // A lone LF would split the record into two lines.
    t.remove(QLatin1Char('\n'));
    return t;
}

QString Record::line() const { return withoutLineBreaks(text_); }

bool removeFiles(const QStringList &paths, QString &error)
{
    for (const QString &p : paths) {
        const QFileInfo f(p);
        if ((f.exists() && !f.isFile()) || !QFileInfo(f.absolutePath()).isWritable()) {
            error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(p), QStringLiteral("soubor nelze nahradit"));
            return false;
        }
    }
    for (const QString &p : paths)
        if (!modMain::gFso.DeleteFile(p, true)) {
            error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(p), QStringLiteral("soubor nelze smazat"));
            return false;
        }
    return true;
}

bool ExportFile::fail(const QString &reason)
{
    if (error_.isEmpty())
        error_ = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path_), reason);
    buffer_.clear();
    file_.reset();
    return false;
}

bool ExportFile::create(const QString &path)
{
    path_ = path;
    error_.clear();
    buffer_.clear();
    written_ = 0;
    file_.reset();
    if (!modMain::gFso.DeleteFile(path, true))
        return fail(QStringLiteral("soubor nelze smazat"));
    auto f = std::make_unique<QFile>(path);
    // Unbuffered: what flush() writes is in the file, and nothing is left to follow a
    // failed write when the file closes.
    if (!f->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fail(f->errorString());
    file_ = std::move(f);
    if (encoding_ == Encoding::Cp852)
        cp852_ = modMain::GetCp852Table();
    return true;
}

bool ExportFile::writeLine(const QString &line)
{
    if (!file_)
        return false;
    const qsizetype at = buffer_.size();
    buffer_ += modMain::ToWindows1250(line);
    // Every byte stands for one character of Windows-1250, so the table's bytes are
    // those ConvertByTable's text would be written as.
    if (encoding_ == Encoding::Cp852)
        for (char *b = buffer_.data() + at, *const end = buffer_.data() + buffer_.size(); b < end; ++b)
            if (const quint8 entry = cp852_[quint8(*b)])
                *b = char(entry);
    buffer_ += "\r\n";
    return true;
}

bool ExportFile::flush()
{
    if (!file_)
        return false;
    QString reason;
    if (!platform::writeAll(*file_, buffer_.constData(), buffer_.size(), reason)) {
        // What the failed write put in the file (a full disk) is taken back.
        file_->resize(written_);
        return fail(reason);
    }
    written_ += buffer_.size();
    buffer_.clear();
    return true;
}

void ExportFile::close()
{
    if (file_) {
        flush();
        if (file_)
            file_->close();
    }
    file_.reset();
}

} // namespace exportWriter
