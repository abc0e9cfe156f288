#include "modMain.h"

#include "platform/db/dao.h"

#include <algorithm>

namespace modMain {

void LoadPrintTranslations(const QString &language)
{
    std::unique_ptr<TextDictionary> &target = language.isEmpty() ? gPrintTexts : gDocPrintTexts;
    target = std::make_unique<TextDictionary>();
    const QString column = QStringLiteral("p") + (language.isEmpty() ? gDocLanguage : language);
    if (!gDatabase)
        return;
    // Only the two columns are read. The language comes from the settings: a name that is
    // not a plain word is no column of the table, and like a missing column gives no texts.
    const bool plainName = std::all_of(column.begin(), column.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
    if (!plainName)
        return;
    try {
        auto rs = gDatabase->OpenRecordset(QStringLiteral("Select zaklad, ") + column +
                                               QStringLiteral(" from S_LokalizacePrn order by Zaklad"),
                                           platform::db::dbOpenSnapshot);
        while (!rs->EOF()) {
            try {
                const Variant key = rs->Fields(0).Value();
                if (!key.isNull()) {
                    const QString text = key.toString();
                    const Variant item = rs->Fields(1).Value();
                    target->add(text, item.isNull() ? text : item.toString());
                }
            } catch (const std::exception &) {
                // a row that cannot be read is passed over
            }
            rs->MoveNext();
        }
        rs->Close();
    } catch (const std::exception &) {
        // the table cannot be read: the dictionary stays empty
    }
}

} // namespace modMain
