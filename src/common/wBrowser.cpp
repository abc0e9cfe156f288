#include "wBrowser.h"

#include "modMain.h"
#include "modWebPages.h"

#include "platform/core/services.h"

#include <QEventLoop>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

namespace wBrowser {

namespace {

QString decodePage(const QByteArray &body)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(body);
    if (utf8.hasError())
        return modMain::FromWindows1250(body);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

QString DecodeEntities(QString s)
{
    static const QRegularExpression numeric(QStringLiteral("&#(x?)([0-9a-fA-F]+);"));
    QRegularExpressionMatch m;
    qsizetype from = 0;
    while ((m = numeric.match(s, from)).hasMatch()) {
        bool ok = false;
        const uint code = m.captured(2).toUInt(&ok, m.captured(1).isEmpty() ? 10 : 16);
        const QString ch = ok && code > 0 && code < 0x110000 ? QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1)
                                                              : QString();
        s.replace(m.capturedStart(), m.capturedLength(), ch);
        from = m.capturedStart() + ch.size();
    }
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

namespace {

// The value of the page element named (or with the id) "datum".
QString datumValue(const QString &html)
{
    static const QRegularExpression tag(QStringLiteral("<[a-zA-Z][^>]*\\b(?:name|id)\\s*=\\s*([\"']?)datum\\1[\\s/>][^>]*>|"
                                                       "<[a-zA-Z][^>]*\\b(?:name|id)\\s*=\\s*([\"']?)datum\\2>"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression value(QStringLiteral("\\bvalue\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch t = tag.match(html);
    if (!t.hasMatch())
        return QString();
    const QRegularExpressionMatch v = value.match(t.captured(0));
    if (!v.hasMatch())
        return QString();
    for (int i = 1; i <= 3; ++i)
        if (v.capturedStart(i) >= 0)
            return DecodeEntities(v.captured(i));
    return QString();
}

bool looksLikeHtml(const QString &text)
{
    static const QRegularExpression html(QStringLiteral("<\\s*(html|body|pre|head)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return html.match(text).hasMatch();
}

// The text of a page as displayed: tags dropped, entities read.
QString pageText(const QString &html)
{
    static const QRegularExpression hidden(QStringLiteral("<(script|style|head)\\b.*?</\\1\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString s = html;
    s.remove(hidden);
    s.remove(tags);
    return DecodeEntities(s);
}

QString withCrLf(QString s)
{
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

QString encoded(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

} // namespace

int TimeoutFor(int type) { return type == NewestVersion || type == ExchangeRates ? 5000 : 20000; }

QString StatusText(int status)
{
    switch (status) {
    case 400: return QStringLiteral("HTTP_STATUS_BAD_REQUEST (400)");
    case 401: return QStringLiteral("HTTP_STATUS_DENIED (401)");
    case 402: return QStringLiteral("HTTP_STATUS_PAYMENT_REQ (402)");
    case 403: return QStringLiteral("HTTP_STATUS_FORBIDDEN (403)");
    case 404: return QStringLiteral("HTTP_STATUS_NOT_FOUND (404)");
    case 405: return QStringLiteral("HTTP_STATUS_BAD_METHOD (405)");
    case 406: return QStringLiteral("HTTP_STATUS_NONE_ACCEPTABLE (406)");
    case 407: return QStringLiteral("HTTP_STATUS_PROXY_AUTH_REQ (407)");
    case 408: return QStringLiteral("HTTP_STATUS_REQUEST_TIMEOUT (408)");
    case 409: return QStringLiteral("HTTP_STATUS_CONFLICT (409)");
    case 410: return QStringLiteral("HTTP_STATUS_GONE (410)");
    case 411: return QStringLiteral("HTTP_STATUS_LENGTH_REQUIRED (411)");
    case 412: return QStringLiteral("HTTP_STATUS_PRECOND_FAILED (412)");
    case 413: return QStringLiteral("HTTP_STATUS_REQUEST_TOO_LARGE (413)");
    case 414: return QStringLiteral("HTTP_STATUS_URI_TOO_LONG (414)");
    case 415: return QStringLiteral("HTTP_STATUS_UNSUPPORTED_MEDIA (415)");
    case 449: return QStringLiteral("HTTP_STATUS_RETRY_WITH (449)");
    case 500: return QStringLiteral("HTTP_STATUS_SERVER_ERROR (500)");
    case 501: return QStringLiteral("HTTP_STATUS_NOT_SUPPORTED (501)");
    case 502: return QStringLiteral("HTTP_STATUS_BAD_GATEWAY (502)");
    case 503: return QStringLiteral("HTTP_STATUS_SERVICE_UNAVAIL (503)");
    case 504: return QStringLiteral("HTTP_STATUS_GATEWAY_TIMEOUT (504)");
    case 505: return QStringLiteral("HTTP_STATUS_VERSION_NOT_SUP (505)");
    default: return QString();
    }
}

QString ErrorAnswer(int status) { return QStringLiteral("Chyba při komunikaci\r\n") + StatusText(status); }

bool IsErrorAnswer(const QString &answer) { return answer.startsWith(QStringLiteral("Chyba při komunikaci\r\n")); }

QString RequestUrl(int type, const platform::Variant &param)
{
    using modWebPages::Page;
    using modWebPages::Site;
    switch (type) {
    case NewestVersion:
        return modWebPages::siteAddress(Site::MakerServer) + modWebPages::pagePath(Page::NewestVersion) +
               QStringLiteral("?src=") + encoded(modWebPages::productWord());
    case ExchangeRates: {
        QString url = modWebPages::siteAddress(Site::CentralBank) + modWebPages::pagePath(Page::ExchangeRates);
        QDate date;
        if (param.type() == platform::VarType::Date) {
            date = param.toDate();
        } else if (param.isString()) {
            bool ok = false;
            const QDate d = modMain::ParseDateDMY(param.toString().trimmed(), &ok);
            if (ok)
                date = d;
        }
        if (date.isValid())
            url += QStringLiteral("?date=") + modMain::FormatDateDMY(date);
        return url;
    }
    case CompanyRecord:
        return modWebPages::siteAddress(Site::BusinessRegister) + modWebPages::pagePath(Page::CompanyRecord) +
               QStringLiteral("?ico=") + encoded(param.isEmpty() || param.isNull() ? QString() : param.toString());
    default:
        return QString();
    }
}

QString AnswerFromPage(int type, const QByteArray &body)
{
    const QString text = decodePage(body);
    switch (type) {
    case NewestVersion:
        return datumValue(text);
    case ExchangeRates: {
        const QString shown = looksLikeHtml(text) ? pageText(text) : text;
        return shown.trimmed().isEmpty() ? QString() : withCrLf(shown);
    }
    default:
        return text;
    }
}

QString Query(int type, const platform::Variant &param, int timeoutMs)
{
    const QString url = RequestUrl(type, param);
    if (url.isEmpty()) {
        // Nothing to ask: the wait ends with the time-out.
        QEventLoop loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        return QStringLiteral("TimeOut");
    }
    const platform::HttpResponse r = platform::http().get(url, timeoutMs);
    if (r.timedOut)
        return QStringLiteral("TimeOut");
    if (!r.ok()) {
        const QString answer = ErrorAnswer(r.status);
        modMain::AppendToLog(answer);
        return answer;
    }
    return AnswerFromPage(type, r.body);
}

QString Kontrola(int type, const platform::Variant &param) { return Query(type, param, TimeoutFor(type)); }

} // namespace wBrowser
