#include "modWebPages.h"

#include "modMain.h"
#include "common/modMain_shell.h"

#include "platform/core/services.h"
#include "platform/version.h"

#include <QUrl>

namespace modWebPages {

namespace {

struct SiteInfo {
    const char *key;
    const char *defaultAddress;
};

SiteInfo siteInfo(Site s)
{
    switch (s) {
    case Site::MakerServer: return {"WebServerZuq", "https://www.zuq.cz"};
    case Site::CentralBank: return {"WebServerCnb", "https://www.cnb.cz"};
    case Site::BusinessRegister: return {"WebServerAres", "https://wwwinfo.mfcr.cz"};
    case Site::InvoicingSite: return {"WebServerTarvolin", "https://www.tarvolin.cz"};
    case Site::HaulageSite: return {"WebServerSkelomar", "https://www.skelomar.cz"};
    }
    return {"", ""};
}

SiteInfo pageInfo(Page p)
{
    switch (p) {
    case Page::NewestVersion: return {"WebPathVerze", "/zuq/admin/dataktbeta.php"};
    case Page::ExchangeRates:
        return {"WebPathKurzy", "/cs/financni_trhy/devizovy_trh/kurzy_devizoveho_trhu/denni_kurz.txt"};
    case Page::CompanyRecord: return {"WebPathAres", "/cgi-bin/ares/darv_bas.cgi"};
    case Page::ProgramHistory: return {"WebPathHistorie", "/brenvik/main.php"};
    case Page::Suggestions: return {"WebPathNamety", "/zuq/namety.php"};
    }
    return {"", ""};
}

using Query = QList<QPair<QString, QString>>;

QString pageUrl(Site site, Page page, const Query &query)
{
    QString url = siteAddress(site) + pagePath(page);
    QStringList items;
    for (const auto &[key, value] : query)
        items << key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    if (!items.isEmpty())
        url += QLatin1Char('?') + items.join(QLatin1Char('&'));
    return url;
}

} // namespace

QString siteSettingKey(Site site) { return QString::fromLatin1(siteInfo(site).key); }
QString pageSettingKey(Page page) { return QString::fromLatin1(pageInfo(page).key); }

QString siteAddress(Site site)
{
    QString a = modMain::GetSettingValue(siteSettingKey(site), QString::fromLatin1(siteInfo(site).defaultAddress));
    while (a.endsWith(QLatin1Char('/')))
        a.chop(1);
    return a;
}

QString pagePath(Page page)
{
    QString p = modMain::GetSettingValue(pageSettingKey(page), QString::fromLatin1(pageInfo(page).defaultAddress));
    if (!p.startsWith(QLatin1Char('/')))
        p.prepend(QLatin1Char('/'));
    return p;
}

QString productWord()
{
    if (modMain::gAppTitle == QLatin1String("Tarvolin"))
        return QStringLiteral("tarvolin");
    if (modMain::gAppTitle == QLatin1String("Skelomar"))
        return QStringLiteral("skelomar");
    return QString();
}

QString programHistoryUrl()
{
    const Query q = {{QStringLiteral("dest"), QStringLiteral("historieobsah")},
                     {QStringLiteral("panel"), QStringLiteral("true")}};
    const Site site = modMain::gAppTitle == QLatin1String("Skelomar") ? Site::HaulageSite : Site::InvoicingSite;
    return pageUrl(site, Page::ProgramHistory, q);
}

QString suggestionsUrl()
{
    const QString product = productWord();
    if (product.isEmpty())
        return QString();
    // The form's two fields, which the embedded browser used to fill in, go in the address.
    const Query q = {{QStringLiteral("src"), QStringLiteral("app") + product},
                     {QStringLiteral("aplikace"), modMain::gAppTitle},
                     {QStringLiteral("verze"), QStringLiteral("%1.%2.%3")
                                                   .arg(platform::kVersionMajor)
                                                   .arg(platform::kVersionMinor)
                                                   .arg(platform::kVersionBuild)}};
    return pageUrl(Site::MakerServer, Page::Suggestions, q);
}

void ShowAppHistory() { modMain::OpenWithShell(programHistoryUrl()); }

void ShowAppSuggestions()
{
    const QString url = suggestionsUrl();
    if (!url.isEmpty())
        modMain::OpenWithShell(url);
}

} // namespace modWebPages
