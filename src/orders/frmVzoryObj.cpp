#include "frmVzoryObj.h"

#include "frmObjednavkyAkt.h"

namespace orderTemplateList {

const templateList::Description &Description()
{
    static const templateList::Description d = [] {
        templateList::Description out;
        out.formName = QStringLiteral("frmVzoryObj");
        out.caption = QStringLiteral("Vzory objednávek a zakázek");
        out.headTable = QStringLiteral("F_ObjAVzor");
        out.lineTable = QStringLiteral("F_ObjBVzor");
        out.defaultOrder = QStringLiteral("Strana, Vzor");
        out.lockCode = QStringLiteral("AVo");
        out.sideField = QStringLiteral("Strana");
        // The orders and jobs list: a template row holds an order's head columns.
        out.reportType = 3;
        out.sideText = [](const platform::Variant &v) {
            return v.toDouble() == 0 ? QStringLiteral("Z") : QStringLiteral("O");
        };
        const std::tuple<const char *, int, const char *, const char *> t[] = {
            {"Vzor", 2000, "Vzor", ""},         {"O/Z", 600, "Strana", "S"},    {"T", 300, "TypObj", ""},
            {"Přijetí", 1200, "Prijeti", "D"},  {"Termín", 1200, "Termin", "D"}, {"Měna", 800, "Mena", ""},
            {"Název firmy", 3000, "Nazev", ""}, {"Jméno", 2000, "Jmeno", ""},   {"Obj.zak", 800, "ObjZak", ""},
            {"Poznámka", 5500, "Pozn", ""},     {"IČ", 1200, "Ico", ""},        {"DIČ", 1500, "Dic", ""},
            {"Ulice", 4000, "Ulice", ""},       {"Město", 4000, "Mesto", ""},   {"PSČ", 700, "Psc", ""},
            {"", 0, "", ""}};
        for (const auto &[caption, width, field, kind] : t)
            out.columns.push_back(
                {QString::fromUtf8(caption), width, QString::fromLatin1(field), QString::fromLatin1(kind)});
        return out;
    }();
    return d;
}

} // namespace orderTemplateList

namespace {
QPointer<frmVzoryObj> gInstance;
}

std::function<void(qint32, quint8, quint8, const QString &)> frmVzoryObj::openEditor =
    [](qint32 inter, quint8 mode, quint8 strana, const QString &name) {
        auto *editor = new frmObjednavkyAkt;
        editor->Aktualizace(inter);
        editor->setFunkce(mode);
        editor->setStrana(strana);
        editor->setVzor(name);
        editor->Show();
    };

frmVzoryObj::frmVzoryObj() : TemplateListWindow(orderTemplateList::Description()) {}

void frmVzoryObj::ShowFromMenu() { showOne(gInstance); }

frmVzoryObj *frmVzoryObj::existing() { return gInstance && !gInstance->isUnloaded() ? gInstance.data() : nullptr; }

void frmVzoryObj::openTemplate(qint32 inter, quint8 mode, const platform::Variant &side, const QString &name)
{
    if (openEditor)
        openEditor(inter, mode, quint8(side.isNull() ? 0 : side.toInt64()), name);
}
