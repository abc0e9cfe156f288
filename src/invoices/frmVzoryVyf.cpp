#include "frmVzoryVyf.h"

#include "frmFakturyAktVyf.h"

namespace templateList {

namespace {

const Description &invoiceTemplates()
{
    static const Description d = [] {
        Description out;
        out.formName = QStringLiteral("frmVzoryVyf");
        out.caption = QStringLiteral("Vzory vydaných a přijatých faktur");
        out.headTable = QStringLiteral("F_VyfAVzor");
        out.lineTable = QStringLiteral("F_VyfBVzor");
        out.defaultOrder = QStringLiteral("Smer, Vzor");
        out.lockCode = QStringLiteral("AVz");
        out.sideField = QStringLiteral("Smer");
        out.reportType = 1;
        const std::tuple<const char *, int, const char *> t[] = {
            {"Vzor", 2000, "Vzor"},       {"V/P", 600, "Smer"},          {"T", 300, "Typfa"},
            {"D", 300, "Druhfa"},         {"Měna", 800, "Mena"},         {"Název firmy", 3000, "Nazev"},
            {"Jméno", 2000, "Jmeno"},     {"Skupina", 800, "Skupina"},   {"Poznámka", 5500, "Pozn"},
            {"Forma úhrady", 2500, "Fuhrady"}, {"Objednávka", 1300, "Smlouva"}, {"KS", 800, "Ks"},
            {"Zp.dopravy", 4000, "Zpdopravy"}, {"Balení", 4000, "Baleni"}, {"IČ", 1200, "Ico"},
            {"DIČ", 1500, "Dic"},         {"Ulice", 4000, "Ulice"},      {"Město", 4000, "Mesto"},
            {"PSČ", 700, "Psc"},          {"", 0, ""}};
        for (const auto &[caption, width, field] : t)
            out.columns.push_back({QString::fromUtf8(caption), width, QString::fromLatin1(field), QString()});
        return out;
    }();
    return d;
}

} // namespace

const std::vector<ColumnSpec> &Columns() { return invoiceTemplates().columns; }

QString Statement(const QString &condition, const QString &orderField, bool descending)
{
    return invoiceTemplates().statement(condition, orderField, descending);
}

} // namespace templateList

namespace {
QPointer<frmVzoryVyf> gInstance;
}

std::function<void(qint32, quint8, const QString &, const QString &)> frmVzoryVyf::openEditor =
    [](qint32 inter, quint8 mode, const QString &smer, const QString &name) {
        auto *editor = new frmFakturyAktVyf;
        editor->Aktualizace(inter);
        editor->setFunkce(mode);
        editor->setSmer(smer);
        editor->setVzor(name);
        editor->Show();
    };

frmVzoryVyf::frmVzoryVyf() : TemplateListWindow(templateList::invoiceTemplates()) {}

void frmVzoryVyf::ShowFromMenu() { showOne(gInstance); }

frmVzoryVyf *frmVzoryVyf::existing() { return gInstance && !gInstance->isUnloaded() ? gInstance.data() : nullptr; }

void frmVzoryVyf::openTemplate(qint32 inter, quint8 mode, const platform::Variant &side, const QString &name)
{
    if (openEditor)
        openEditor(inter, mode, side.isNull() ? QString() : side.toString(), name);
}
