#include "frmMess.h"

#include "modMain.h"

#include <QFontMetrics>
#include <cmath>

using namespace platform::forms;

namespace {
constexpr int kButtonGap = 120;
constexpr int kMinButtonWidth = 1005;
constexpr int kDesignWidth = 5415;
constexpr int kDesignHeight = 1200;
constexpr int kFrameTop = 720;
constexpr int kLabelTop = 150;
constexpr int kLabelToFrame = 330;  // the design's room under a one-line text
constexpr int kMaxLabelWidth = 12000;
constexpr int kLeastWidth = 5505;
constexpr int kBottomMargin = 150;

double textWidthTwips(const QString &text, const QFont &font)
{
    return pixelsToTwips(QFontMetrics(font).horizontalAdvance(text));
}
} // namespace

frmMess::frmMess()
    : Form(QStringLiteral("frmMess")), lbl(*this, QStringLiteral("lbl")), fra(*this, QStringLiteral("fra")),
      cmd(fra, QStringLiteral("cmd"), nullptr), chk(*this, QStringLiteral("chk"))
{
    setCaption(QStringLiteral(" "));
    setFixedBorder(true);
    setMdiChild(false);
    setClientSize(kDesignWidth, kDesignHeight);

    lbl.Move(150, kLabelTop, 5100, 195);
    lbl.setUseMnemonic(false);
    lbl.setBackStyle(0);
    lbl.setAutoSize(true);

    fra.setBorderStyle(0);
    fra.Move(150, kFrameTop, 5175, 375);
    for (int i = 0; i < 5; ++i) {
        CommandButton &b = cmd.create(i);
        b.Move(i * 1020, 0, i == 0 ? 1005 : 975, 345);
        b.setTabIndex(i);
    }
    cmd(0).setCaption(QStringLiteral("Ano"));
    cmd.on(&CommandButton::Click, [this](int Index) { cmd_Click(Index); });

    chk.Move(150, 1200, 5055, 225);
    chk.setCaption(QStringLiteral("Check1"));

    tmr.setInterval(5000);
    tmr.setSingleShot(false);
    connect(&tmr, &QTimer::timeout, this, [this] { tmr_Timer(); });
}

void frmMess::Run(const QString &pText, const QStringList &pButtons, const QString &pNadpis, int pIcon,
                  const QString &pChk, bool pAutoClose)
{
    Q_UNUSED(pIcon);
    if (pButtons.size() > 5)
        throw platform::VbError(9, QStringLiteral("Index mimo rozsah"));

    lbl.setWordWrap(false);
    lbl.setAutoSize(true);
    lbl.setCaption(pText);
    if (lbl.Width() > kMaxLabelWidth) {
        // A very long line wraps, so the window stays on the screen and grows downwards.
        lbl.setAutoSize(false);
        lbl.setWordWrap(true);
        const QFont f = lbl.Font();
        const QRect r = QFontMetrics(f).boundingRect(QRect(0, 0, twipsToPixels(kMaxLabelWidth), 100000),
                                                    Qt::TextWordWrap, pText);
        lbl.Move(lbl.Left(), kLabelTop, kMaxLabelWidth, pixelsToTwips(r.height()));
    }
    setCaption(pNadpis);

    int used = 0;
    int lastUsed = -1;
    double sum = 0;
    const QFont font = defaultFont();
    std::vector<bool> isUsed(5, false);
    for (int i = 0; i < pButtons.size(); ++i) {
        CommandButton &b = cmd(i);
        if (!pButtons[i].isEmpty()) {
            b.setCaption(pButtons[i]);
            const double w = std::round(std::max<double>(kMinButtonWidth, textWidthTwips(pButtons[i], font) + 240));
            b.setWidth(w);
            b.setVisible(true);
            isUsed[size_t(i)] = true;
            ++used;
            lastUsed = i;
            sum += w;
        } else {
            b.setWidth(0);
            b.setVisible(false);
        }
    }
    if (used > 1)
        sum += kButtonGap * (used - 1);
    for (int i = int(pButtons.size()); i <= 4; ++i) {
        cmd(i).setWidth(0);
        cmd(i).setVisible(false);
    }
    fra.setWidth(sum);
    double left = 0;
    for (int i = 0; i < 5; ++i) {
        if (!isUsed[size_t(i)])
            continue;
        cmd(i).setLeft(left);
        left += cmd(i).Width() + kButtonGap;
    }

    if (used == 1) {
        SelButton = qint16(lastUsed);
        return;
    }

    const double width = std::max({double(kLeastWidth), lbl.Width() + 500, sum + 500});
    // The buttons stay under the text however many lines it has.
    const double frameTop = std::max<double>(kFrameTop, lbl.Top() + lbl.Height() + kLabelToFrame);
    const double grow = frameTop - kFrameTop;
    double height = std::max<double>(kDesignHeight, frameTop + fra.Height() + kBottomMargin);
    fra.setTop(frameTop);
    fra.setLeft(std::floor((width - fra.Width()) / 2));
    lbl.setLeft(std::floor((width - lbl.Width()) / 2));
    // Without a caption the check box stays out of sight, as below the designed window.
    chk.setVisible(!pChk.isEmpty());
    if (!pChk.isEmpty()) {
        chk.setTop(1200 + grow);
        height = std::max<double>(2040, chk.Top() + chk.Height() + kBottomMargin);
        chk.setCaption(pChk);
    }
    // The designed sizes are those of the inside, as the other dialogs'.
    setClientSize(width, height);
    if (pAutoClose)
        tmr.start();
    Show(vbModal);
    tmr.stop();
}

void frmMess::cmd_Click(int Index)
{
    SelButton = qint16(Index);
    tmr.stop();
    Hide();
}

void frmMess::tmr_Timer()
{
    SelButton = -1;
    tmr.stop();
    Hide();
}

void frmMess::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    // No close box: the window ends only through a button or its timer.
    if (UnloadMode == vbFormControlMenu)
        Cancel = 1;
}
