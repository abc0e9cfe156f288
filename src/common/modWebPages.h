#pragma once

// The outside web sites the program reaches: their addresses are settings (per
// user, section INFO) with the defaults below, so an installation or a test can
// point them elsewhere; and the program-history and suggestions pages, which open
// in the user's browser (they stand in for the windows frmAppHistorie and
// frmAppNamety of the embedded browser).

#include <QString>

namespace modWebPages {

enum class Site {
    MakerServer,       // the maker's web server: newest version, suggestions
    CentralBank,       // the central bank's daily exchange-rate list
    BusinessRegister,  // the public business register ARES
    InvoicingSite,     // the invoicing product's web site (Tarvolin)
    HaulageSite,       // the haulage product's web site (Skelomar)
};

enum class Page {
    NewestVersion,   // "/zuq/admin/dataktbeta.php"
    ExchangeRates,   // "/cs/financni_trhy/devizovy_trh/kurzy_devizoveho_trhu/denni_kurz.txt"
    CompanyRecord,   // "/cgi-bin/ares/darv_bas.cgi"
    ProgramHistory,  // "/brenvik/main.php"
    Suggestions,     // "/zuq/namety.php"
};

// Scheme and host (and port) of a site without a trailing "/", and the name of its setting.
QString siteAddress(Site site);
QString siteSettingKey(Site site);
// The path of a page, and the name of its setting.
QString pagePath(Page page);
QString pageSettingKey(Page page);

// The product word of the queries: "tarvolin", "skelomar" or "" by the application title.
QString productWord();

// The address of the change history: the haulage site under the title Skelomar,
// the invoicing site otherwise.
QString programHistoryUrl();
// The address of the suggestions form with the application and its version filled
// in; empty for a title other than Tarvolin and Skelomar.
QString suggestionsUrl();

// Open the pages in the user's browser ("Historie změn programu", "Náměty a
// připomínky k programu"). The suggestions page opens only for the two titles.
void ShowAppHistory();
void ShowAppSuggestions();

} // namespace modWebPages
