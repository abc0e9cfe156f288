#include "app/modStartup.h"

#include "app/frmLogin.h"
#include "app/frmLogo.h"
#include "rules/modMain_care.h"
#include "rules/modMain_locks.h"
#include "common/frmStatus.h"
#include "common/modRegistry.h"
#include "data/modData_upgrade.h"
#include "platform/core/installjournal.h"
#include "platform/core/keystore.h"
#include "platform/core/paths.h"
#include "platform/core/qttranslation.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/db/locks.h"
#include "platform/db/stationtable.h"
#include "platform/forms/forms.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPointer>

using namespace platform::db;
using platform::messages;
using platform::forms::setMousePointer;

namespace modMain {

namespace {

// Ends the program: through the exit seam, and the sequence stops.
bool endProgram()
{
    platform::appExit().exit(0);
    return false;
}

QString tr(const char *text) { return TranslateText(QString::fromUtf8(text)); }

bool ruleChar(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 48 && u <= 57) || (u >= 65 && u <= 95) || (u >= 97 && u <= 122);
}

QString lit(const QString &text) { return ToSqlLiteral(Variant(text)); }

const QString kTitleSetup = QStringLiteral("Nastavení prostředí");

QString askStationName(bool firstStart)
{
    QString prompt = firstStart ? tr("První spušťení stanice.") + QStringLiteral("\r\n") : QString();
    prompt += tr("Zadejte unikátní název stanice (max.30 znaků, nepoužívejte mezery, české a spec.znaky)") + QStringLiteral("\r\n\r\n") +
              tr("Bez nastavení názvu stanice program nelze spustit.");
    return ApplyStationNameRule(platform::input().inputBox(prompt, TranslateText(kTitleSetup), QString()));
}

// Stores an accepted name; false (after the message) for an empty one.
bool acceptStationName(const QString &name)
{
    if (name.trimmed().isEmpty()) {
        messages().msgBox(tr("Nebylo nastaveno systémové jméno stanice. Program nelze spustit."), platform::vbExclamation,
                          TranslateText(kTitleSetup));
        return false;
    }
    SaveSettingValue(QStringLiteral("Stanice"), name);
    gStation = name;
    messages().msgBox(tr("Stanice") + QStringLiteral("  ") + name + QStringLiteral("  ") + tr("byla nastavena."), platform::vbInformation,
                      TranslateText(kTitleSetup));
    return true;
}

// The database passwords are settings of the installation; without them the defaults hold.
void readDatabasePasswords()
{
    const std::pair<const char *, QString *> settings[] = {
        {"DatabasePassword", &gDatabasePassword},
        {"OldDatabasePassword", &gOldDatabasePassword},
    };
    for (const auto &[name, target] : settings) {
        Variant v(QString{});
        try {
            if (modRegistry::GetRegistryValue(QString::fromLatin1(name), v) && !v.toString().isEmpty())
                *target = v.toString();
        } catch (const platform::VbError &) {
        }
    }
}

// Installation key, created with its defaults at the first start of this installation;
// true when it is known to be there.
bool ensureInstallKey()
{
    if (modRegistry::RegistryKeyExists())
        return true;
    const bool made = modRegistry::CreateRegistryKey(QString(), Variant(QString()));
    const QString productKey = QStringLiteral("Software\\Zuq\\") + gAppTitle;
    const std::pair<const char *, QString> defaults[] = {
        {"Lang", QStringLiteral("1")},
        {"AutZaloha", QStringLiteral("1")},
        {"AutZalohaTyp", QStringLiteral("A")},
        {"AutZalohaPath", gProgramFolder + QStringLiteral("AutZaloha/")},
        {"AutZalohaAuto", QStringLiteral("1")},
        {"AutZalohaDen", QStringLiteral("1111100")},
        {"AutZalohaCas", QStringLiteral("02:00")},
    };
    for (const auto &[name, fallback] : defaults) {
        Variant value(fallback);
        Variant fromProduct(QString{});
        if (modRegistry::GetRegistryValue(QString::fromLatin1(name), fromProduct, platform::HKEY_CURRENT_USER, productKey))
            value = fromProduct;
        modRegistry::CreateRegistryKey(QString::fromLatin1(name), value);
    }
    return made;
}

quint32 registryColour(const QString &name, quint32 current)
{
    Variant v(QString{});
    if (!modRegistry::GetRegistryValue(name, v))
        return current;
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? quint32(n) : current;
}

void readDisplaySettings()
{
    try {
        gColouredOverviews = LeadingNumber(GetSettingValue(QStringLiteral("BarevnePrehledy"), QStringLiteral("0"), true)) != 0;
        gEvenRowColor = registryColour(QStringLiteral("PrehledColorS"), 0);
        gTenthRowColor = registryColour(QStringLiteral("PrehledColor10"), 0);
        gArchiveForeColor = registryColour(QStringLiteral("PrehledColorA"), 0);
        gOverviewBackColor = registryColour(QStringLiteral("PrehledColorB"), 0);
        if (gOverviewBackColor == 0)
            gOverviewBackColor = 16777215;
        gMouseWheelForced = LeadingNumber(GetSettingValue(QStringLiteral("MouseWheel"), QStringLiteral("0"), true)) != 0;
        gPrintPictureOffset = float(LeadingNumber(GetSettingValue(QStringLiteral("TiskXoffset"), QStringLiteral("0"), true)));
    } catch (const platform::VbError &) {
    }
}

// Whether today written in the regional short-date format reads back as a date.
bool dateFormatSupported(QString *todayText)
{
    const QString format = platform::regional().shortDateFormat();
    *todayText = platform::appClock().today().toString(format);
    const QString probe = todayText->contains(QStringLiteral(". ")) ? QStringLiteral("31. 12. 2010") : QStringLiteral("31.12.2010");
    return QDate::fromString(probe, format).isValid();
}

// One white pixel in each picture format the windows need.
const unsigned char kOnePixelPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00, 0x00, 0x3a, 0x7e, 0x9b,
    0x55, 0x00, 0x00, 0x00, 0x09, 0x70, 0x48, 0x59, 0x73, 0x00, 0x00, 0x0e, 0xc4, 0x00, 0x00, 0x0e,
    0xc4, 0x01, 0x95, 0x2b, 0x0e, 0x1b, 0x00, 0x00, 0x00, 0x0a, 0x49, 0x44, 0x41, 0x54, 0x08, 0x99,
    0x63, 0xf8, 0x0f, 0x00, 0x01, 0x01, 0x01, 0x00, 0x0d, 0xe6, 0x36, 0xc3, 0x00, 0x00, 0x00, 0x00,
    0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};
const unsigned char kOnePixelJpeg[] = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x01, 0x00, 0x60,
    0x00, 0x60, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xc0, 0x00, 0x0b, 0x08, 0x00, 0x01,
    0x00, 0x01, 0x01, 0x01, 0x11, 0x00, 0xff, 0xc4, 0x00, 0x1f, 0x00, 0x00, 0x01, 0x05, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04,
    0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0xff, 0xc4, 0x00, 0xb5, 0x10, 0x00, 0x02, 0x01, 0x03,
    0x03, 0x02, 0x04, 0x03, 0x05, 0x05, 0x04, 0x04, 0x00, 0x00, 0x01, 0x7d, 0x01, 0x02, 0x03, 0x00,
    0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71, 0x14, 0x32,
    0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
    0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35,
    0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55,
    0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75,
    0x76, 0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94,
    0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2,
    0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9,
    0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6,
    0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa, 0xff, 0xda,
    0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3f, 0x00, 0x92, 0xbf, 0xff, 0xd9,
};

template <size_t N>
QByteArray bytesOf(const unsigned char (&data)[N])
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(N));
}

// Qt's plugins that the windows need: the platform plugin and the picture formats.
// The libraries are linked, so the loader has found each of them before the start.
// Each format is asked of its own reader: listing the formats would load every
// picture plugin there is.
bool componentsLoad()
{
    if (QGuiApplication::platformName().isEmpty())
        return false;
    return PictureFormatReads(bytesOf(kOnePixelPng), "png") && PictureFormatReads(bytesOf(kOnePixelJpeg), "jpg");
}

void readDocumentLanguage()
{
    QString lang = GetSettingValue(QStringLiteral("Lang"), QStringLiteral("1"), true).trimmed();
    if (lang == QLatin1String("0"))
        lang = TranslateText(QStringLiteral("#aktualnijazyk")) == QLatin1String("sk") ? QStringLiteral("4") : QStringLiteral("1");
    if (lang.isEmpty())
        lang = QStringLiteral("1");
    gDocLanguage = lang;
}

bool markerFileWritable()
{
    const QString marker = platform::findProgramFile(gProgramFolder, QStringLiteral("Zuq.inf"));
    if (!QFileInfo::exists(marker))
        return false;
    if (!QFile::setPermissions(marker, QFile::permissions(marker) | QFile::WriteOwner))
        return false;
    QFile f(marker);
    return f.open(QIODevice::Append);
}

bool ensureDataFile()
{
    const QString mdb = DataFilePath();
    if (!QFileInfo::exists(mdb)) {
        const QString upg = platform::findProgramFile(gProgramFolder, QStringLiteral("ZuqData.upg"));
        if (QFileInfo::exists(upg)) {
            CopyFileOver(upg, mdb);
        } else {
            if (messages().msgBox(tr("Datový soubor ZUQData.mdb nebyl nalezen. Chcete provést obnovu dat ze zálohy?"),
                                  platform::vbYesNo | platform::vbQuestion, tr("Spuštění programu") + QLatin1Char(' ') + gAppTitle) !=
                platform::vbYes)
                return endProgram();
            if (laterSteps().showRestoreWindow && laterSteps().showRestoreWindow())
                return false;  // the restore window has ended the program
            if (!QFileInfo::exists(DataFilePath()))
                return endProgram();
        }
    }
    QFile::setPermissions(DataFilePath(), QFile::permissions(DataFilePath()) | QFile::WriteOwner);
    return true;
}

QString updateTitle() { return TranslateText(QStringLiteral("Aktualizace programu Tarvolin")); }

// An installation of a new version that ended half way (the updater killed, the power
// gone) is undone before anything of the program folder is used; false ends the start.
bool recoverUnfinishedUpdate()
{
    using platform::install::Recovery;
    const Recovery r = platform::install::recoverUnfinished(gProgramFolder);
    if (r.outcome == Recovery::Nothing)
        return true;
    AppendToUpdateLog(r.text);
    if (r.outcome == Recovery::Busy) {
        messages().msgBox(tr("Právě probíhá aktualizace programu.") + QStringLiteral("\r\n") +
                              tr("Spusťte program znovu po jejím dokončení."),
                          platform::vbExclamation, updateTitle());
        return false;
    }
    if (r.outcome == Recovery::Failed) {
        messages().msgBox(tr("Předchozí aktualizace programu nebyla dokončena a nepodařilo se ji vrátit.") + QStringLiteral("\r\n") +
                              r.text + QStringLiteral("\r\n") + tr("Program nelze spustit."),
                          platform::vbCritical, updateTitle());
        return false;
    }
    // The running program may be the new one whose installation was undone: it ends, and
    // the next start is the previous version whole.
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    bool selfRestored = false;
    for (const QString &name : r.restored)
        if (QFileInfo(gProgramFolder + name).canonicalFilePath() == self)
            selfRestored = true;
    messages().msgBox(tr("Předchozí aktualizace programu nebyla dokončena.") + QStringLiteral("\r\n") + r.text +
                          (selfRestored ? QStringLiteral("\r\n") + tr("Spusťte program znovu.") : QString()),
                      platform::vbInformation, updateTitle());
    return !selfRestored;
}

// What kept the last update from being installed, as the updater left it: told once.
// True when told.
bool tellUpdateOutcome()
{
    const QString name = QStringLiteral("UpdateOutcome");
    Variant v(QString{});
    if (!modRegistry::GetRegistryValue(name, v) || v.toString().trimmed().isEmpty())
        return false;
    modRegistry::DeleteRegistryValue(name);
    messages().msgBox(tr("Nová verze programu nebyla nainstalována.") + QStringLiteral("\r\n") + v.toString().trimmed(),
                      platform::vbExclamation, updateTitle());
    return true;
}

void copyPictures()
{
    try {
        const QString img = platform::findProgramFile(gProgramFolder, QStringLiteral("Img"));
        if (QFileInfo(img).isDir())
            return;
        if (!QDir().mkpath(img))
            return;
        for (const QFileInfo &f : QDir(gProgramFolder).entryInfoList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
            const QString to = img + QLatin1Char('/') + f.fileName();
            QFile::remove(to);
            QFile::copy(f.filePath(), to);
        }
    } catch (...) {
    }
}

} // namespace

void MeasureCaptionHeights()
{
    using platform::forms::Form;
    auto measure = [](bool tool) {
        auto *f = new Form(tool ? QStringLiteral("SystemTest2") : QStringLiteral("SystemTest"));
        f->setCaption(QStringLiteral("Test kompatibility komponent"));
        f->setFixedBorder(true);
        f->setToolWindow(tool);
        f->setMdiChild(false);
        f->Move(0, 0, tool ? 4125 : 3405, tool ? 1245 : 810);
        const double h = f->Height() - f->ScaleHeight() - (f->Width() - f->ScaleWidth()) / 2;
        delete f;
        return qint16(qRound(h));
    };
    gCaptionHeight = measure(false);
    gToolCaptionHeight = measure(true);
}

bool PictureFormatReads(const QByteArray &picture, const char *format)
{
    QByteArray bytes = picture;
    QBuffer device(&bytes);
    if (!device.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&device, format);
    // Only the format's own reader: guessing from the content would load every plugin.
    reader.setAutoDetectImageFormat(false);
    return reader.canRead();
}

QString ApplyStationNameRule(const QString &answer)
{
    QString name = answer;
    for (QChar &c : name)
        if (!ruleChar(c))
            c = QLatin1Char('_');
    return name.left(30);
}

QString SafeTableSuffix(const QString &login)
{
    QString out;
    const QString blanksDone = QString(login).replace(QLatin1Char(' '), QLatin1Char('_'));
    for (const QChar c : blanksDone) {
        if (ruleChar(c) && c != QLatin1Char('[') && c != QLatin1Char(']') && c != QLatin1Char('\\') && c != QLatin1Char('^'))
            out += c;
        else
            out += QStringLiteral("_") + QString::number(c.unicode(), 16).toUpper();
    }
    return out;
}

bool TakeInstanceLock()
{
    // One run of a title per user and program folder: the lock lies in the user's own
    // settings folder, so other users' stations on the same program folder start.
    const QString settingsFolder = QFileInfo(platform::KeyStore::currentUserPath()).path();
    auto holder = std::make_unique<LockHolder>(settingsFolder + QStringLiteral("/instance"));
    const QByteArray folder = QCryptographicHash::hash(QFileInfo(gProgramFolder).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1).toHex();
    if (!holder->tryLock(gAppTitle + QLatin1Char('.') + QString::fromLatin1(folder), LockHolder::Mode::Exclusive))
        return false;
    gInstanceLock = std::move(holder);
    return true;
}

void LoadLanguageFile()
{
    try {
        Variant appLang(QString{});
        QString path;
        if (modRegistry::GetRegistryValue(QStringLiteral("AppLang"), appLang) && !appLang.toString().trimmed().isEmpty())
            path = platform::toUnixPath(appLang.toString());
        else
            path = platform::findProgramFile(gProgramFolder, QStringLiteral("Lang.mdb"));
        if (!QFileInfo::exists(path))
            return;
        auto ws = Workspace::create(QStringLiteral("admin"), QString());
        auto db = ws->OpenDatabase(path, false, false, QStringLiteral(";pwd=") + gDatabasePassword);
        gUiTexts = std::make_unique<TextDictionary>();
        gUiTextsReverse = std::make_unique<TextDictionary>();
        auto rs = db->OpenRecordset(QStringLiteral("Select zaklad, jazyk From Jazyky Order by Zaklad"), dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext()) {
            const QString base = rs->Fields(0).Value().toString();
            const Variant shownValue = rs->Fields(1).Value();
            const QString shown = shownValue.isNull() ? base : shownValue.toString();
            if (!gUiTexts->contains(base))
                gUiTexts->add(base, shown);
            if (!gUiTextsReverse->contains(shown))
                gUiTextsReverse->add(shown, base);
        }
        rs->Close();
        db->Close();
        ws->Close();
    } catch (const platform::VbError &) {
    }
}

QString programLanguageCode()
{
    const QString key = QStringLiteral("#aktualnijazyk");
    const QString code = TranslateText(key).trimmed().toLower();
    return code.isEmpty() || code == key ? QStringLiteral("cs") : code;
}

void LoadQtTranslation() { platform::installQtTranslation(programLanguageCode()); }

void MergeAppTranslations()
{
    try {
        auto rs = gDatabase->OpenRecordset(QStringLiteral("Select * From S_LokalizaceApp"), dbOpenSnapshot);
        if (rs->EOF())
            return;
        const bool fresh = !gUiTexts;
        if (fresh)
            gUiTexts = std::make_unique<TextDictionary>();
        for (; !rs->EOF(); rs->MoveNext()) {
            try {
                const QString key = rs->Fields(QStringLiteral("Zaklad")).Value().toString();
                const Variant p = rs->Fields(QStringLiteral("Preklad")).Value();
                const QString shown = p.isNull() ? key : p.toString();
                if (fresh) {
                    if (!gUiTexts->contains(key))
                        gUiTexts->add(key, shown);
                    continue;
                }
                if (!gUiTextsReverse || !gUiTextsReverse->contains(key))
                    continue;
                const QString base = gUiTextsReverse->value(key);
                if (base.isEmpty())
                    continue;
                gUiTexts->remove(base);
                gUiTexts->add(base, shown);
            } catch (const platform::VbError &) {
            }
        }
    } catch (const platform::VbError &) {
    }
}

bool OpenDataFileForRun()
{
    if (gDatabase && gDatabase->isOpen())
        return true;
    gWorkspace = Workspace::create(QStringLiteral("admin"), QString());
    gDatabase = gWorkspace->OpenDatabase(DataFilePath(), false, false, QStringLiteral(";pwd=") + gDatabasePassword);
    return true;
}

bool NameStation()
{
    gStation = GetSettingValue(QStringLiteral("Stanice"), QString(), true);
    if (!gStation.trimmed().isEmpty())
        return true;
    if (!acceptStationName(askStationName(true)))
        return endProgram();
    return true;
}

bool LoginUser()
{
    {
        // Only whether there are users: their rows are not read.
        auto rs = gDatabase->OpenRecordset(QStringLiteral("select count(*) from s_users"), dbOpenSnapshot);
        if (rs->Fields(0).Value().toDouble() == 0)
            return true;
    }
    QPointer<frmLogin> login = new frmLogin;
    login->Show(platform::forms::vbModal);
    const bool ok = login && login->OK;
    if (ok)
        gUserLogin = login->txtUserName.Text().trimmed();
    if (login)
        login->Unload();
    if (!ok) {
        gTempSuffix.clear();
        return endProgram();
    }
    return true;
}

void SetRunUser()
{
    if (gTempSuffix.isEmpty()) {
        gTempSuffix = gStation;
        if (gUserLogin.isEmpty())
            gUserLogin = gStation;
    } else {
        gTempSuffix = SafeTableSuffix(gTempSuffix);
    }
}

bool RegisterStation()
{
    for (;;) {
        DBEngine::clearErrors();
        bool free = true;
        try {
            gDatabase->Execute(QStringLiteral("Drop table tmp_") + gStation);
        } catch (const platform::VbError &e) {
            free = e.number() == jeterr::NoSuchTable;
        }
        if (free)
            break;
        if (messages().msgBox(tr("Došlo ke konfliktu názvu stanic!") + QStringLiteral("\r\n\r\n") +
                                  tr("Pravděpodobně některý uživatel má stejný název stanice jako vy. Přejete si změnit název vaší stanice?"),
                              platform::vbYesNo | platform::vbExclamation, tr("Chyba přihlášení stanice")) != platform::vbYes)
            return endProgram();
        if (!acceptStationName(askStationName(false)))
            return endProgram();
    }
    const QString station = lit(gStation);
    // The writes go to the shared file in one commit (one sync instead of one for each).
    // A failing statement still leaves what was written before it, as each statement
    // committed on its own would: the transaction is committed before the error goes on.
    platform::db::Workspace &ws = gDatabase->workspace();
    const bool oneCommit = gDatabase->isOpen() && ws.transactionLevel() == 0;
    if (oneCommit)
        ws.BeginTrans();
    try {
        // No other run of this station is alive (its table was free): the function and record
        // locks left by an earlier run that ended without closing are freed.
        gDatabase->Execute(QStringLiteral("Delete * from s_kont where stanice=") + station);
        gDatabase->Execute(QStringLiteral("Delete * from s_kontinter where stanice=") + station);
        gDatabase->Execute(QStringLiteral("Insert into s_kont (stanice,login,dprihlas,aplkod,aplikace) values (") + station + QLatin1Char(',') +
                           lit(gUserLogin) + QLatin1Char(',') + ToSqlLiteral(Variant(platform::appClock().today())) +
                           QStringLiteral(", '', '')"));
        platform::db::setStationTable(*gDatabase, QStringLiteral("tmp_") + gStation);
        gDatabase->Execute(QStringLiteral("Create table tmp_") + gStation + QStringLiteral(" (Stanice char(30))"));
        gDatabase->Execute(QStringLiteral("Insert into tmp_") + gStation + QStringLiteral(" (Stanice) values ('") + gStation +
                           QStringLiteral("')"));
    } catch (const platform::VbError &) {
        if (oneCommit && ws.transactionLevel() > 0) {
            try {
                ws.CommitTrans();
            } catch (const platform::VbError &) {
            }
        }
        throw;
    }
    if (oneCommit)
        ws.CommitTrans();
    gStationLock = gDatabase->OpenRecordset(QStringLiteral("select * from tmp_") + gStation, dbOpenDynaset);
    gStationLock->setLockEdits(true);
    gStationLock->Edit();
    // What this station handed over in its last run has been read by now.
    RemoveHandOverFiles();
    return true;
}

void SignOffStation()
{
    RemoveHandOverFiles();
    // The station's writes go to the shared file in one commit, as at its start; each
    // failing step is passed over and the rest still runs.
    const bool oneCommit = gDatabase && gDatabase->isOpen() && gDatabase->workspace().transactionLevel() == 0;
    if (oneCommit) {
        try {
            gDatabase->workspace().BeginTrans();
        } catch (const platform::VbError &) {
        }
    }
    if (gDatabase) {
        try {
            gDatabase->Execute(QStringLiteral("Delete * from s_kont where stanice=") + lit(gStation));
        } catch (const platform::VbError &) {
        }
    }
    if (gStationLock) {
        try {
            gStationLock->Update();
        } catch (const platform::VbError &) {
        }
        try {
            gStationLock->Close();
        } catch (const platform::VbError &) {
        }
        gStationLock.reset();
    }
    UnlockParamRow();
    if (gDatabase) {
        try {
            gDatabase->Execute(QStringLiteral("Drop table tmp_") + gStation);
        } catch (const platform::VbError &) {
        }
        if (oneCommit && gDatabase->workspace().transactionLevel() > 0) {
            try {
                gDatabase->workspace().CommitTrans();
            } catch (const platform::VbError &) {
                try {
                    gDatabase->workspace().Rollback();
                } catch (const platform::VbError &) {
                }
            }
        }
    }
}

void CloseStationDataFile()
{
    if (gDatabase) {
        try {
            gDatabase->Close();
        } catch (const platform::VbError &) {
        }
    }
    gDatabase.reset();
    if (gWorkspace) {
        try {
            gWorkspace->Close();
        } catch (const platform::VbError &) {
        }
    }
    gWorkspace.reset();
}

void ShutDownStation()
{
    SignOffStation();
    CloseStationDataFile();
}

bool Main(const QStringList &arguments, const QString &title, const QString &programFolder)
{
    try {
        // Program folder, settings section, title and installation key.
        gProgramFolder = platform::withTrailingSlash(programFolder.isEmpty() ? platform::programFolder() : programFolder);
        gSettingsSection = QStringLiteral("INFO");
        gAppTitle = title;
        gProgramFolderKey = gProgramFolder.size() > 1 ? gProgramFolder.chopped(1) : gProgramFolder;
        gInstallRegKey = QStringLiteral("Software\\Zuq\\") + gAppTitle + QLatin1Char('\\') + gProgramFolderKey;
        // Every window of the run, the first message box on, carries the variant's icon.
        QGuiApplication::setWindowIcon(frmLogo::ProgramIcon(gAppTitle == QLatin1String("Skelomar")));
        readDatabasePasswords();

        LoadLanguageFile();
        LoadQtTranslation();
        frmStatus::removeExportFolders();
        // What killed runs left in the temporary folder: an update's download and package,
        // a conversion's working copy of the data file.
        platform::removeRunFolders(QLatin1String(platform::install::kRunFolderPrefix), false);
        platform::removeRunFolders(QLatin1String(modData::kTempCopyFolderPrefix), false);

        QString today;
        if (!dateFormatSupported(&today)) {
            messages().msgBox(tr("Program nepodporuje nastavený formát data") + QStringLiteral(" (") + today + QStringLiteral("). ") +
                                  tr("Změňte formát data v ovládacích panelech v místním nastavení."),
                              platform::vbCritical, gAppTitle);
            return endProgram();
        }

        const bool installKeyThere = ensureInstallKey();
        gMakerName = TranslateText(QStringLiteral("ZUQ-CZ, s.r.o."));
        const bool skelomar = gAppTitle == QLatin1String("Skelomar");
        gWebName = skelomar ? QStringLiteral("www.skelomar.cz") : QStringLiteral("www.tarvolin.cz");
        gPrintFooter = TranslateText((skelomar ? QStringLiteral("Vystaveno programem SKELOMAR. Další informace na ")
                                               : QStringLiteral("Vystaveno programem TARVOLIN. Další informace na ")) +
                                     gWebName);

        gRestarted = arguments.join(QLatin1Char(' ')).toUpper() == QLatin1String("R");

        if (!TakeInstanceLock() && !gRestarted) {
            SoundBeep(400, 150);
            messages().msgBox(tr("Program již je spuštěn."), platform::vbExclamation, gAppTitle);
            return endProgram();
        }

        if (!installKeyThere && !modRegistry::RegistryKeyExists())
            modRegistry::CreateRegistryKey(QStringLiteral("Lang"), Variant(QStringLiteral("1")));
        readDocumentLanguage();

        if (!recoverUnfinishedUpdate())
            return endProgram();
        // The start the updater made after refusing a package does not offer that
        // version again at once: the next start does.
        const bool updateRefused = tellUpdateOutcome();

        if (!markerFileWritable()) {
            messages().msgBox(tr("Datový soubor programu nelze povolit pro zápis") + QStringLiteral("\r\n") + tr("Program nelze spustit"),
                              platform::vbCritical, gAppTitle);
            return endProgram();
        }

        if (!ensureDataFile())
            return false;

        if (!CheckDataFileAtStart(platform::keyboard().ctrlPressed()))
            return endProgram();

        // The opened file stays open for the run; only the care steps below, which need
        // the file to themselves, close it first.
        if (!TestOpenDataFile(true))
            return endProgram();

        // The hand-over has ended the program: the updater is to replace its files.
        if (!updateRefused && laterSteps().checkForNewVersion && laterSteps().checkForNewVersion(false)) {
            CloseRunDatabase();
            return false;
        }

        bool maintained = false;
        if (platform::keyboard().ctrlPressed()) {
            CloseRunDatabase();
            if (messages().msgBox(tr("Provést obnovu dat ze zálohy?"), platform::vbYesNo | platform::vbQuestion, tr("Obnova dat")) == platform::vbYes &&
                laterSteps().showRestoreWindow && laterSteps().showRestoreWindow())
                return false;
            RepairAndCompact(false);
            // Nothing to register on this platform: the answer changes nothing.
            messages().msgBox(tr("Registrovat systémové soubory?"), platform::vbYesNo, tr("Registrace komponent programu"));
        } else {
            const QDate now = platform::appClock().today();
            const double due = LeadingNumber(GetSettingValue(QStringLiteral("Udrzba"), QStringLiteral("20000101"), true));
            if (now.toString(QStringLiteral("yyyyMMdd")).toDouble() > due &&
                messages().msgBox(tr("Chcete provést pravidelnou údržbu dat?"), platform::vbYesNo, tr("Pravidelná údržba systému")) == platform::vbYes) {
                CloseRunDatabase();
                // A maintenance that could not run is offered again at the next start.
                if (RepairAndCompact(true)) {
                    maintained = true;
                    SaveSettingValue(QStringLiteral("Udrzba"), now.addDays(30).toString(QStringLiteral("yyyyMMdd")));
                }
            }
        }

        if (!componentsLoad()) {
            if (gRestarted) {
                messages().msgBox(tr("Registrace komponent neproběhla úspěšně. Program nelze spustit."), platform::vbCritical,
                                  tr("Registrace komponent programu"));
                return endProgram();
            }
            gInstanceLock.reset();
            CloseRunDatabase();
            // Started again under the same name, so the title (and the variant) stays.
            platform::processes().start(gProgramFolder + gAppTitle, {QStringLiteral("R")}, gProgramFolder);
            return endProgram();
        }
        MeasureCaptionHeights();

        OpenDataFileForRun();

        if (maintained)
            ApplyDataFixups();

        if (!CheckDataVersion())
            return endProgram();

        if (!NameStation())
            return false;

        if (!LoginUser())
            return false;

        SetRunUser();

        setMousePointer(platform::forms::vbDefault);
        setMousePointer(platform::forms::vbHourglass);
        copyPictures();

        if (!RegisterStation())
            return false;

        if (laterSteps().loadExchangeRates)
            laterSteps().loadExchangeRates();
    } catch (const platform::VbError &e) {
        setMousePointer(platform::forms::vbDefault);
        messages().msgBox(QString::number(e.number()) + QLatin1Char(' ') + e.description(), platform::vbCritical, gAppTitle);
        return endProgram();
    }

    // From here a failing statement is skipped.
    MergeAppTranslations();
    // The settings the main window's load writes go to the store in one transaction.
    const platform::KeyStore::Batch oneTransaction;
    readDisplaySettings();
    if (laterSteps().showMainWindow) {
        try {
            laterSteps().showMainWindow();
        } catch (const platform::VbError &) {
        }
    }
    setMousePointer(platform::forms::vbDefault);
    return true;
}

} // namespace modMain
