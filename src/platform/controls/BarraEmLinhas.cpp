#include "platform/controls/BarraEmLinhas.h"

#include <QVBoxLayout>

namespace controls {

BarraEmLinhas::BarraEmLinhas(int linhas, QWidget* pai) : QWidget(pai)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < linhas; ++i) {
        auto* barra = new QToolBar(this);
        layout->addWidget(barra);
        m_linhas.push_back(barra);
    }
}

QSize BarraEmLinhas::minimumSizeHint() const
{
    // A toolbar would shrink below its tools by putting them away; its rows stay whole.
    return sizeHint();
}

} // namespace controls
