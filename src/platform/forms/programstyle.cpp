#include "programstyle.h"

#include <QApplication>
#include <QImageReader>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>

#include <array>

namespace platform::forms {

namespace {

class ProgramStyle final : public QProxyStyle {
public:
    explicit ProgramStyle(const QString &base) : QProxyStyle(base) {}
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        const QIcon icon = extensionButtonIcon(which, rightToLeft);
        return icon.isNull() ? QProxyStyle::standardIcon(which, option, widget) : icon;
    }
};

} // namespace

QIcon extensionButtonIcon(QStyle::StandardPixmap which, bool rightToLeft)
{
    QString stem;
    std::array<int, 3> sizes{};
    if (which == QStyle::SP_ToolBarHorizontalExtensionButton) {
        stem = rightToLeft ? QStringLiteral("toolbar-ext-h-rtl-") : QStringLiteral("toolbar-ext-h-");
        sizes = {8, 16, 32};
    } else if (which == QStyle::SP_ToolBarVerticalExtensionButton) {
        stem = QStringLiteral("toolbar-ext-v-");
        sizes = {5, 10, 20};
    } else {
        return {};
    }
    QIcon icon;
    for (const int size : sizes) {
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1%2.png").arg(stem).arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull())
            return {};
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QStyle *newProgramStyle() { return new ProgramStyle(QApplication::style()->name()); }

void installProgramStyle() { QApplication::setStyle(newProgramStyle()); }

} // namespace platform::forms
