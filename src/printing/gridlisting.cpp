// The grid listing: an overview's grid as a paged table in twips, on the printer or
// the preview pages, with the title, a header line, the column captions on every
// page, the record count and a footer with page numbers. Columns wider together than
// the page turn a new listing to landscape and are then narrowed, with the table's type,
// so that every column the user chose is on the paper; once the user has set the size
// and the orientation, the listing keeps them.

#include "frmTisk.h"

#include "common/modMain.h"

#include "platform/core/services.h"
#include "platform/forms/flexgrid.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace platform;
using namespace platform::forms;
using namespace printing;

namespace {

constexpr int kColumnGap = 100;
// The smallest size the print settings offer: the table's type is never made smaller.
constexpr double kSmallestTableSize = 5;

double rightEdge(double scaleWidth)
{
    return scaleWidth - 0.03 * scaleWidth;
}

// The visible columns side by side, and the gaps after every one but the last.
struct ListingWidth {
    double columns = 0, gaps = 0;
    double total() const { return columns + gaps; }
};

ListingWidth listingWidth(const FlexGrid &grid)
{
    ListingWidth width;
    int shown = 0;
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.ColWidth(c) > 0) {
            width.columns += grid.ColWidth(c);
            ++shown;
        }
    width.gaps = kColumnGap * std::max(0, shown - 1);
    return width;
}

// The columns too wide together are narrowed in proportion, the type with them,
// unless the user has set the size and the orientation: then what does not fit
// is asked about.
std::vector<int> fittedWidths(const FlexGrid &grid, double right, quint8 chosenSize, bool settingsChosen,
                              double &tableSize)
{
    std::vector<int> widths(size_t(std::max(0, grid.Cols())));
    for (int c = 0; c < grid.Cols(); ++c)
        widths[size_t(c)] = std::max(0, grid.ColWidth(c));
    tableSize = chosenSize;
    const ListingWidth all = listingWidth(grid);
    const double room = right - all.gaps;
    if (!settingsChosen && all.columns > room) {
        const double smallest = std::min<double>(chosenSize, kSmallestTableSize);
        double k = std::max(0.0, room / all.columns);
        if (chosenSize * k >= smallest) {
            tableSize = std::max(smallest, std::floor(chosenSize * k * 2) / 2);
        } else {
            // Smaller type would not be read: what then still stands out is asked.
            tableSize = smallest;
            k = smallest / chosenSize;
        }
        for (int &w : widths)
            if (w > 0)
                w = std::max(1, int(std::floor(w * k)));
    }
    return widths;
}

// Which columns fit the page: how many are printed, and the quoted captions of
// those that stand out. The first one that stands out is printed cut to the room
// left for it, when that room is wider than "W..".
int columnsOnPaper(const FlexGrid &grid, const std::vector<int> &widths, double right, OutputDevice &dev,
                   QStringList &outside)
{
    double x = 0;
    int n = 0;
    for (int c = 0; c < grid.Cols(); ++c) {
        const int cw = widths[size_t(c)];
        if (cw > 0) {
            const int a = int(std::min<double>(cw, right - x));
            if (a == cw && outside.isEmpty()) {
                x += a;
                if (x + 100 < right)
                    x += 100;
                ++n;
            } else {
                if (a > dev.TextWidth(QStringLiteral("W..")))
                    ++n;
                outside << QStringLiteral("'") + grid.TextMatrix(0, c).trimmed() + QStringLiteral("'");
            }
        } else if (outside.isEmpty()) {
            ++n;
        }
    }
    return n;
}

} // namespace

// What the steps of one listing share.
struct frmTisk::ListingLayout {
    double pageWmm = 0, pageHmm = 0;  // the printer's page, which preview pages take
    double right = 0;                 // the right edge of the table
    double lastBody = 0;              // below it a line starts the next page
    double footer = 0;                // where the page's footer line stands
    std::vector<int> widths;          // the columns' widths on the paper
    double tableSize = 0;             // the table's type size
    double lineHeight = 0;
    int columns = 0;                  // how many columns are printed
};

void frmTisk::TurnGridListingToFit()
{
    if (!oGrid || DefOrient != 1 || listingSettingsChosen)
        return;
    OutputDevice &prn = printer();
    prn.setOrientation(1);
    prn.setScaleMode(scaleTwips);
    if (listingWidth(*oGrid).total() > rightEdge(prn.ScaleWidth()))
        DefOrient = 2;
}

// The device, and preview page 0 sized after the printer's page.
void frmTisk::startListingDocument(ListingLayout &layout)
{
    const bool onPreview = nDeviceKind == deviceKindPreview;
    OutputDevice &prn = printer();
    if (!onPreview)
        prn.KillDoc();
    prn.setScaleMode(scaleMillimetres);
    layout.pageWmm = prn.ScaleWidth();
    layout.pageHmm = prn.ScaleHeight();
    prn.setScaleMode(scaleTwips);
    nPage = 0;
    if (onPreview) {
        preview_.startDocument(layout.pageWmm, layout.pageHmm);
        preview_.setScaleMode(scaleTwips);
        SelectDevice(preview_);
    }
    UpdateScrollBars();
}

// Columns that stand out of the paper are asked about once a listing: the print
// after the preview takes its answer. False when the user stops the print.
bool frmTisk::acceptListingColumns(ListingLayout &layout)
{
    OutputDevice &dev = *oDevice;
    QStringList outside;
    layout.columns = columnsOnPaper(*oGrid, layout.widths, layout.right, dev, outside);
    if (outside.isEmpty() || listingCutAccepted_)
        return true;
    setMousePointer(vbDefault);
    modMain::SoundBeep(400, 150);
    const QString q = modMain::TranslateText(QStringLiteral("Šířka sestavy přesahuje formát papíru.")) +
                      QStringLiteral("\r\n") + modMain::TranslateText(QStringLiteral("Položka")) +
                      QStringLiteral(" ") + outside.join(QLatin1Char(',')) + QStringLiteral(" ") +
                      modMain::TranslateText(QStringLiteral("je mimo tisknutelnou plochu.")) +
                      QStringLiteral("\r\n\r\n") + modMain::TranslateText(QStringLiteral("Pokračovat v tisku ?"));
    if (messages().msgBox(q, vbYesNo, QStringLiteral("Tisk")) != vbYes) {
        if (nDeviceKind == deviceKindPreview) {
            preview_.startDocument(layout.pageWmm, layout.pageHmm);
            preview_.setScaleMode(scaleTwips);
            nPage = 0;
        } else {
            dev.KillDoc();
        }
        return false;
    }
    listingCutAccepted_ = true;
    setMousePointer(vbHourglass);
    return true;
}

// One line of the table: the captions (row 0) or a record.
void frmTisk::printListingCells(const ListingLayout &layout, int row, double lineY)
{
    OutputDevice &dev = *oDevice;
    const FlexGrid &grid = *oGrid;
    const double R = layout.right;
    double x = 0;
    for (int c = 0; c < layout.columns && c < grid.Cols(); ++c) {
        const int cw = layout.widths[size_t(c)];
        if (cw <= 0)
            continue;
        dev.setCurrentX(x);
        dev.setCurrentY(lineY);
        const int a = int(std::min<double>(cw, R - x));
        if (a < 1)
            break;
        const QString text = FitTextToWidth(grid.TextMatrix(row, c), a);
        if (grid.ColAlignment(c) == 7) {
            // A column cut at the edge ends its text there, not at its own right edge.
            x += a;
            OutputDevice &prn = printer();
            prn.font().Bold = dev.font().Bold;
            dev.setCurrentX(x - prn.TextWidth(text));
            PrintAtCursor(text);
        } else {
            PrintAtCursor(text);
            x += a;
        }
        if (x + 100 < R)
            x += 100;
        else
            break;
    }
}

// The page's head: the maker and the web, the title on the first page, and the
// column captions under a line. Returns where the first record stands.
double frmTisk::printListingHead(const ListingLayout &layout)
{
    OutputDevice &dev = *oDevice;
    const double R = layout.right;
    dev.font().Size = 9;
    dev.font().Bold = false;
    dev.setCurrentX(0);
    const double headY = dev.CurrentY();
    PrintAtCursor(modMain::gMakerName);
    dev.setCurrentY(headY);
    dev.setCurrentX(R - dev.TextWidth(modMain::gWebName));
    PrintAtCursor(modMain::gWebName);
    if (nPage == 0) {
        PrintAtCursor(QString());
        dev.font().Size = std::max<int>(11, DefPismo);
        dev.font().Bold = true;
        dev.setCurrentX(std::floor((R - dev.TextWidth(DefNadpis)) / 2));
        PrintAtCursor(DefNadpis);
        PrintAtCursor(QString());
    }
    dev.font().Size = layout.tableSize;
    dev.font().Bold = false;
    PrintAtCursor(QString());
    dev.font().Bold = true;
    printListingCells(layout, 0, dev.CurrentY());
    dev.setCurrentY(dev.CurrentY() + 30);
    dev.Line(0, dev.CurrentY(), R, dev.CurrentY(), false, false);
    dev.font().Bold = false;
    return dev.CurrentY() + 70;
}

// The line under the last record and the record count.
void frmTisk::printListingCount(const ListingLayout &layout)
{
    OutputDevice &dev = *oDevice;
    dev.setCurrentY(dev.CurrentY() + 30);
    dev.Line(0, dev.CurrentY(), layout.right, dev.CurrentY(), false, false);
    dev.setCurrentY(dev.CurrentY() + 70);
    dev.setCurrentX(0);
    PrintAtCursor(QStringLiteral("Vytištěno záznamů: ") + QString::number(oGrid->Rows() - 1));
}

// The page's footer: the page number between two lines, the maker and the date.
void frmTisk::printListingFooter(const ListingLayout &layout)
{
    OutputDevice &dev = *oDevice;
    const double R = layout.right, footer = layout.footer, h = layout.lineHeight;
    dev.font().Size = 9;
    const QString label = QStringLiteral("Strana  ") + QString::number(nPage + 1);
    const double X = std::floor((R - dev.TextWidth(label)) / 2);
    dev.Line(0, footer + h / 2, X - 200, footer + h / 2, false, false);
    dev.Line(X + dev.TextWidth(label) + 200, footer + h / 2, R, footer + h / 2, false, false);
    dev.setCurrentX(X);
    dev.setCurrentY(footer);
    PrintAtCursor(label);
    const double lineY = dev.CurrentY();
    dev.setCurrentX(0);
    PrintAtCursor(modMain::gMakerName);
    const QString date = appClock().today().toString(regional().shortDateFormat());
    dev.setCurrentY(lineY);
    dev.setCurrentX(R - dev.TextWidth(date));
    PrintAtCursor(date);
}

bool frmTisk::RenderGridListing()
{
    if (!oGrid || !oDevice)
        return false;
    FlexGrid &grid = *oGrid;
    setMousePointer(vbHourglass);
    const bool onPreview = nDeviceKind == deviceKindPreview;
    try {
        OutputDevice &prn = printer();
        prn.setOrientation(DefOrient == 1 ? 1 : 2);
        prn.font().Size = DefPismo;
        cmdPDF.setEnabled(false);

        ListingLayout layout;
        startListingDocument(layout);
        OutputDevice &dev = *oDevice;
        const double sw = dev.ScaleWidth(), sh = dev.ScaleHeight();
        layout.right = rightEdge(sw);
        layout.lastBody = sh - 0.005 * sh - 700;
        layout.footer = sh - 0.005 * sh - 400;
        layout.widths = fittedWidths(grid, layout.right, DefPismo, listingSettingsChosen, layout.tableSize);

        prn.font().Size = layout.tableSize;
        dev.font().Name = QStringLiteral("Arial CE");
        dev.font().Size = layout.tableSize;
        const double y0 = dev.CurrentY();
        PrintAtCursor(QString());
        layout.lineHeight = dev.CurrentY() - y0;
        dev.setCurrentY(y0);
        layout.columns = grid.Cols();

        double y = 0;
        for (int r = 1; r < grid.Rows(); ++r) {
            if (y == 0) {
                dev.setCurrentY(0);
                if (nPage == 0 && !acceptListingColumns(layout))
                    return false;
                y = printListingHead(layout);
            }
            printListingCells(layout, r, y);
            const bool last = r == grid.Rows() - 1;
            if (last)
                printListingCount(layout);
            else
                y += layout.lineHeight;
            if (y > layout.lastBody || last) {
                printListingFooter(layout);
                if (!last) {
                    ++nPage;
                    dev.NewPage();
                    dev.font().Name = QStringLiteral("Arial CE");
                    dev.font().Size = layout.tableSize;
                }
                y = 0;
            }
        }
        if (onPreview) {
            nPage = 0;
            lbl.setCaption(QStringLiteral("1/") + QString::number(preview_.pageCount()));
        } else {
            EndDocument();
        }
        setMousePointer(vbDefault);
        return true;
    } catch (const VbError &e) {
        setMousePointer(vbDefault);
        if (!onPreview)
            oDevice->KillDoc();  // a listing that broke off is never sent
        messages().msgBox(modMain::TranslateText(QStringLiteral("Chyba při tisku.")) + QStringLiteral("\r\n") +
                              e.description(),
                          vbExclamation, Caption());
        return false;
    }
}
