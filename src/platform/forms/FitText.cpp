#include "FitText.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QWidget>

#include <algorithm>

namespace forms {

void shrinkFontToFit(QWidget& control, const QString& text, int margin)
{
    constexpr double kSmallest = 6.0;
    constexpr double kStep = 0.25;
    // The width the text takes when laid out, which may pass its advance by a pixel.
    const auto width = [&text](const QFont& font) {
        const QFontMetrics metrics(font);
        return std::max(metrics.horizontalAdvance(text),
                        metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 10), Qt::AlignLeft | Qt::AlignTop, text).width());
    };
    QFont font = control.font();
    while (font.pointSizeF() > kSmallest && width(font) > control.width() - margin)
        font.setPointSizeF(std::max(kSmallest, font.pointSizeF() - kStep));
    control.setFont(font);
}

} // namespace forms
