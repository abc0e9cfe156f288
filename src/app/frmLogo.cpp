#include "app/frmLogo.h"

#include "rules/modMain_care.h"
#include "common/modMain.h"
#include "platform/core/services.h"
#include "platform/version.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

using namespace platform::forms;

namespace {

bool isSkelomar() { return modMain::gAppTitle == QLatin1String("Skelomar"); }

} // namespace

QPixmap frmLogo::Logo(bool skelomar, int size)
{
    // Its initial on the variant's colour.
    QPixmap p(size, size);
    p.fill(skelomar ? QColor(0, 102, 153) : QColor(103, 175, 203));
    QPainter g(&p);
    g.setRenderHint(QPainter::TextAntialiasing);
    QFont f = g.font();
    f.setPixelSize(size * 5 / 8);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(p.rect(), Qt::AlignCenter, skelomar ? QStringLiteral("S") : QStringLiteral("T"));
    return p;
}

namespace {

// The program icon's six sizes are drawn when something first asks for a picture of it
// (a desktop's window list at the first window shown), not at every start: an offscreen
// run never does. Every answer is the drawn icon's own.
class ProgramIconEngine final : public QIconEngine {
public:
    explicit ProgramIconEngine(bool skelomar) : skelomar_(skelomar) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override { return drawn().pixmap(size, 1.0, mode, state); }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return drawn().pixmap((QSizeF(size) / scale).toSize(), scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return drawn().availableSizes(mode, state); }
    QString key() const override { return QStringLiteral("ProgramIconEngine"); }
    QIconEngine *clone() const override { return new ProgramIconEngine(skelomar_); }
    bool isNull() override { return false; }

private:
    const QIcon &drawn()
    {
        if (icon_.isNull())
            for (int size : {16, 24, 32, 48, 64, 128})
                icon_.addPixmap(frmLogo::Logo(skelomar_, size));
        return icon_;
    }
    bool skelomar_;
    QIcon icon_;
};

} // namespace

QIcon frmLogo::ProgramIcon(bool skelomar) { return QIcon(new ProgramIconEngine(skelomar)); }

QString frmLogo::WebAddress(bool skelomar)
{
    return modMain::GetSettingValue(skelomar ? QStringLiteral("WebSkelomar") : QStringLiteral("WebTarvolin"),
                                    skelomar ? QStringLiteral("http://www.skelomar.cz") : QStringLiteral("http://www.tarvolin.cz"));
}

QString frmLogo::EmailAddress(bool skelomar)
{
    return modMain::GetSettingValue(skelomar ? QStringLiteral("EmailSkelomar") : QStringLiteral("EmailTarvolin"),
                                    skelomar ? QStringLiteral("info@skelomar.cz") : QStringLiteral("info@tarvolin.cz"));
}

frmLogo::frmLogo()
    : Form(QStringLiteral("frmLogo")), Picture1(*this, QStringLiteral("Picture1")), lblAppName(Picture1, QStringLiteral("lblAppName")),
      pic(*this, QStringLiteral("pic")), lblVer(*this, QStringLiteral("lblVer")), lblNotice(*this, QStringLiteral("lblNotice")),
      ZuqLink(*this, QStringLiteral("ZuqLink")), lblEmail(*this, QStringLiteral("lblEmail")), lblTelefon(*this, QStringLiteral("lblTelefon")),
      lblPhone(*this, QStringLiteral("lblPhone")), lblPlatform(*this, QStringLiteral("lblPlatform")), cmdOK(*this, QStringLiteral("cmdOK")),
      iml(*this, QStringLiteral("iml"))
{
    setCaption(QStringLiteral("O programu"));
    setFixedBorder(true);
    setMdiChild(false);
    setKeyPreview(true);
    setClientSize(5400, 3600);
    iml.Add(Logo(false));
    iml.Add(Logo(true));

    Picture1.Move(120, 120, 5160, 600);
    lblAppName.Move(120, 120, 4900, 360);
    pic.Move(120, 840, 960, 960);
    pic.setPicture(Logo(false));
    lblVer.Move(1320, 840, 3900, 255);
    lblNotice.Move(1320, 1140, 3900, 480);
    lblNotice.setWordWrap(true);
    lblNotice.setCaption(QStringLiteral("Všechna práva vyhrazena ©"));
    ZuqLink.Move(1320, 1680, 3900, 255);
    lblEmail.Move(1320, 1980, 3900, 255);
    lblTelefon.Move(1320, 2280, 3900, 255);
    lblPhone.Move(1320, 2580, 3900, 255);
    lblTelefon.setCaption(modMain::GetSettingValue(QStringLiteral("MakerPhone"), QString()));
    lblPhone.setCaption(modMain::GetSettingValue(QStringLiteral("MakerFax"), QString()));
    lblPlatform.Move(120, 2880, 1000, 255);
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.Move(4080, 3060, 1200, 375);
    cmdOK.setDefault(true);

    linkCaption = WebAddress(false);
    linkUrl = linkCaption;
    lblEmail.setCaption(EmailAddress(false));

    cmdOK.Click = [this] { Unload(); };
    ZuqLink.Click = [this] { modMain::OpenWithShell(linkUrl); };
    for (Control *c : std::initializer_list<Control *>{&lblNotice, &lblPhone, &lblPlatform, &lblVer, &pic})
        c->Click = [this] { Unload(); };
}

void frmLogo::LoadForm(double mainWidth, double mainHeight)
{
    QPointer<frmLogo> f = new frmLogo();
    f->Load();
    f->Move((mainWidth - f->Width()) / 2, (mainHeight - f->Height()) / 2);
    f->Show(vbModal);
    if (f)
        f->Unload();
}

void frmLogo::Form_Load()
{
    modMain::TranslateForm(*this, 0);
    lblAppName.setCaption(modMain::gAppTitle);
    lblVer.setCaption(modMain::TranslateText(QStringLiteral("Verze")) + QLatin1Char(' ') +
                      QStringLiteral("%1.%2.%3").arg(platform::kVersionMajor).arg(platform::kVersionMinor).arg(platform::kVersionBuild));
    lblNotice.setCaption(modMain::TranslateText(QStringLiteral("Všechna práva vyhrazena ©")) + QLatin1Char(' ') +
                         QString::number(platform::appClock().today().year()));
    if (isSkelomar()) {
        linkCaption = WebAddress(true);
        linkUrl = linkCaption;
        lblEmail.setCaption(EmailAddress(true));
        pic.setPicture(iml.Picture(2));
    }
    ZuqLink.setCaption(linkCaption);
}

void frmLogo::Form_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 27)
        Unload();
}
