#pragma once

// The synchronous web queries: one page by query type, and one piece of text from
// it. The call returns when the answer has come or the time-out has passed; the
// event loop runs meanwhile without user input. Failures are answers, never errors:
// "TimeOut", or "Chyba při komunikaci", CR LF and the status text.

#include "platform/core/variant.h"

#include <QByteArray>
#include <QString>

namespace wBrowser {

enum QueryType : int { NewestVersion = 1, ExchangeRates = 4, CompanyRecord = 5 };

// 1: the newest version's date (the page element "datum"); 4: the central bank's
// daily list (for the date given, or today's without one); 5: a company's record
// in the business register (its XML text) for the company ID given.
QString Kontrola(int type, const platform::Variant &param = platform::Variant());

// ---- the pieces ----
// 5000 ms for types 1 and 4, 20000 ms otherwise.
int TimeoutFor(int type);
// The request of a type; empty for a type that navigates nowhere.
QString RequestUrl(int type, const platform::Variant &param);
// The answer taken from a page that arrived.
QString AnswerFromPage(int type, const QByteArray &body);
// "Chyba při komunikaci", CR LF and the text of the status ("" outside the table).
QString ErrorAnswer(int status);
// True for an answer made by ErrorAnswer: the server was not reached or refused.
bool IsErrorAnswer(const QString &answer);
// A text of a page with its character references read ("&amp;" is "&").
QString DecodeEntities(QString s);
// The text of an HTTP error status, e.g. "HTTP_STATUS_NOT_FOUND (404)"; "" for others.
QString StatusText(int status);
// Kontrola with another time-out.
QString Query(int type, const platform::Variant &param, int timeoutMs);

} // namespace wBrowser
