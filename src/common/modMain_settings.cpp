#include "modMain.h"

#include "platform/core/applog.h"
#include "platform/core/keystore.h"
#include "platform/core/paths.h"
#include "platform/core/services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QWidget>
#include <cmath>

namespace modMain {

namespace {

// Where VB's SaveSetting kept them: per user, by application title and section.
QString settingsKey()
{
    return QStringLiteral("Software\\VB and VBA Program Settings\\") + gAppTitle + QLatin1Char('\\') +
           gSettingsSection;
}

QString widthKey(const ColumnWidths &grid, const QString &suffix, int col)
{
    return grid.windowName() + QLatin1Char('.') + grid.gridName() + suffix + QString::number(col);
}

// CDate of a grid cell: a date in the regional form, or a number taken as a day count.
double cellDate(const QString &text)
{
    bool ok = false;
    double d = platform::parseRegionalDate(text, &ok);
    if (ok)
        return d;
    d = platform::parseRegionalNumber(text, &ok);
    if (ok)
        return d;
    throw platform::VbError(platform::vberr::TypeMismatch, QStringLiteral("Neslučitelné typy"));
}

} // namespace

void SaveSettingValue(const QString &key, const QString &value)
{
    platform::KeyStore store;
    const QString k = settingsKey();
    const platform::RegistryValue v = platform::RegistryValue::ofText(value);
    // The section exists but at the first save: it is made only when the write misses it.
    bool keyFound = false;
    int result = store.writeValue(k, key, v, &keyFound);
    if (!keyFound && result == platform::regerr::NotFound && store.createKey(k) == platform::regerr::Success)
        result = store.writeValue(k, key, v);
    if (result != platform::regerr::Success)
        throw platform::VbError(5, QStringLiteral("Nastavení nelze uložit: ") + key);
}

QString GetSettingValue(const QString &key, const QString &defaultValue, bool allowEmpty)
{
    platform::RegistryValue v;
    if (platform::KeyStore().readValue(settingsKey(), key, v) != platform::regerr::Success)
        return defaultValue;
    const QString text = v.kind == platform::RegistryValue::Number ? QString::number(v.number) : v.text;
    if (text.isEmpty() && !allowEmpty)
        return defaultValue;
    return text;
}

void DeleteSettingValue(const QString &key)
{
    platform::KeyStore().deleteValue(settingsKey(), key);
}

void AppendToLog(const QString &text) { platform::appendLogLine(gProgramFolder, QStringLiteral("Vypis.log"), text); }

void AppendToUpdateLog(const QString &text) { platform::appendUpdateLog(gProgramFolder, text); }

bool IsPathSeparator(const QString &character)
{
    return character == QLatin1String("\\") || character == QLatin1String("/");
}

void SplitPath(const QString &path, QString &folder, QString &fileName)
{
    const qsizetype last = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    if (last < 0) {
        folder = QDir::currentPath();
        fileName = path;
        return;
    }
    folder = path.left(last);
    fileName = path.mid(last + 1);
}

QString FolderOfPath(const QString &path)
{
    QString folder, file;
    SplitPath(path, folder, file);
    return folder;
}

void EnsureTrailingBackslash(QString &path)
{
    const QString t = path.trimmed();
    if (t.endsWith(QLatin1Char('\\')) || t.endsWith(QLatin1Char('/')))
        return;
    qsizetype end = path.size();
    while (end > 0 && path.at(end - 1).isSpace())
        --end;
    path = path.left(end) + QLatin1Char('/');
}

void SendKeyPress(int virtualKey, int shiftState)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        return;
    Qt::KeyboardModifiers mods;
    if (shiftState & 256)
        mods |= Qt::ShiftModifier;
    if (shiftState & 512)
        mods |= Qt::ControlModifier;
    if (shiftState & 1024)
        mods |= Qt::AltModifier;
    int key = 0;
    QString text;
    switch (virtualKey) {
    case 8: key = Qt::Key_Backspace; break;
    case 9: key = (mods & Qt::ShiftModifier) ? Qt::Key_Backtab : Qt::Key_Tab; break;
    case 13: key = Qt::Key_Return; text = QStringLiteral("\r"); break;
    case 27: key = Qt::Key_Escape; break;
    case 33: key = Qt::Key_PageUp; break;
    case 34: key = Qt::Key_PageDown; break;
    case 35: key = Qt::Key_End; break;
    case 36: key = Qt::Key_Home; break;
    case 37: key = Qt::Key_Left; break;
    case 38: key = Qt::Key_Up; break;
    case 39: key = Qt::Key_Right; break;
    case 40: key = Qt::Key_Down; break;
    case 46: key = Qt::Key_Delete; break;
    default:
        if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) {
            key = virtualKey;
            if (!(mods & (Qt::ControlModifier | Qt::AltModifier)))
                text = (mods & Qt::ShiftModifier) ? QString(QChar(virtualKey)) : QString(QChar(virtualKey)).toLower();
        } else if (virtualKey >= 112 && virtualKey <= 123) {
            key = Qt::Key_F1 + (virtualKey - 112);
        } else {
            return;
        }
    }
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, mods, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, mods, text));
}

Variant CompareGridCells(bool ascending, const QString &row1, const QString &row2, const Variant &, const QString &kind)
{
    double a = 0, b = 0;
    if (kind == QLatin1String("D")) {
        a = cellDate(row1);
        b = cellDate(row2);
    } else if (kind == QLatin1String("N")) {
        a = LeadingNumber(row1);
        b = LeadingNumber(row2);
    } else {
        return Variant();
    }
    // Equal cells compare equal, so that a sort sees a strict weak order.
    if (a == b)
        return Variant(0);
    const bool firstBefore = ascending ? a < b : a > b;
    return Variant(firstBefore ? -1 : 1);
}

void RestoreGridColumnWidths(ColumnWidths &grid, const QString &suffix)
{
    // The shown columns' widths in one read of the store; a missing one is the design's.
    const int cols = grid.columnCount();
    std::vector<int> shown;
    QStringList names;
    for (int c = 0; c < cols; ++c) {
        if (grid.columnWidth(c) > 0) {
            shown.push_back(c);
            names << widthKey(grid, suffix, c);
        }
    }
    std::vector<std::optional<platform::RegistryValue>> stored;
    platform::KeyStore().readValues(settingsKey(), names, stored);
    auto text = [&](size_t i, const QString &missing) {
        if (!stored[i])
            return missing;
        return stored[i]->kind == platform::RegistryValue::Number ? QString::number(stored[i]->number) : stored[i]->text;
    };
    double sum = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        sum += LeadingNumber(text(i, QStringLiteral("1")));
    if (sum <= 0)
        return;
    for (size_t i = 0; i < shown.size(); ++i) {
        const int w = Variant(LeadingNumber(text(i, QStringLiteral("-1")))).clng();
        if (w >= 0)
            grid.setColumnWidth(shown[i], w);
    }
}

void SaveGridColumnWidths(const ColumnWidths &grid, const QString &suffix)
{
    const platform::KeyStore::Batch oneTransaction;
    const int cols = grid.columnCount();
    for (int c = 0; c < cols; ++c)
        SaveSettingValue(widthKey(grid, suffix, c), QString::number(grid.columnWidth(c)));
}

} // namespace modMain
