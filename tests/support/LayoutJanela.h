#pragma once
// The layout of a shown window, as its user sees it: the window lies on its screen, every
// visible control lies inside the window, no two sibling controls overlap, the caption of a
// label or button fits the control (a label that wraps its words fits in height), and a
// toolbar puts none of its tools away behind its extension button. The controls are the window's
// widgets and those inside plain containers (group boxes, frames, bare widgets); the
// parts a composite control makes of itself (a tree's viewport, a spin box's editor) are
// its own business and are not looked into.
#include <QAbstractButton>
#include <QAction>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QTextDocument>
#include <QToolBar>
#include <QWidget>

#include <vector>

namespace layout_janela {

inline QString nome(const QWidget* w)
{
    const QString n = w->objectName();
    QString legenda;
    if (const auto* l = qobject_cast<const QLabel*>(w))
        legenda = l->text();
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        legenda = b->text();
    return QStringLiteral("%1%2%3")
        .arg(QString::fromLatin1(w->metaObject()->className()), n.isEmpty() ? QString() : QStringLiteral(" ") + n,
             legenda.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(legenda));
}

// A container whose children are controls of the window's design.
inline bool recipiente(const QWidget* w)
{
    const QMetaObject* m = w->metaObject();
    return qobject_cast<const QGroupBox*>(w) || m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject;
}

// The visible controls directly inside `pai` (Qt's own internal widgets left out).
inline std::vector<const QWidget*> controles(const QWidget* pai)
{
    std::vector<const QWidget*> lista;
    for (const QObject* o : pai->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisible() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        lista.push_back(w);
    }
    return lista;
}

inline QString texto(const QString& t)
{
    // Captions may hold an "&" mnemonic or rich text; what is drawn is the plain text.
    QString simples = t;
    if (Qt::mightBeRichText(t)) {
        QTextDocument d;
        d.setHtml(t);
        simples = d.toPlainText();
    }
    simples.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return simples;
}

inline void legendaCabe(const QWidget* w, QStringList& problemas)
{
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        const QString t = texto(l->text());
        if (t.isEmpty())
            return;
        const QRect area = l->contentsRect();
        const QFontMetrics fm(l->font());
        if (l->wordWrap()) {
            if (l->heightForWidth(l->width()) > l->height())
                problemas << QStringLiteral("%1: the text needs %2 px of height, it has %3")
                                 .arg(nome(w))
                                 .arg(l->heightForWidth(l->width()))
                                 .arg(l->height());
            return;
        }
        const QRect medida = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, t);
        if (medida.width() > area.width() || fm.height() > area.height() + 2)
            problemas << QStringLiteral("%1: the text needs %2x%3 px, it has %4x%5")
                             .arg(nome(w))
                             .arg(medida.width())
                             .arg(fm.height())
                             .arg(area.width())
                             .arg(area.height());
    } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        const QString t = texto(b->text());
        if (t.isEmpty())
            return;
        const QFontMetrics fm(b->font());
        // A push button draws its text inside a border; a radio or check box after its mark.
        const int precisa = qobject_cast<const QPushButton*>(w) ? fm.horizontalAdvance(t) + 6 : b->sizeHint().width();
        if (precisa > b->width() || fm.height() > b->height())
            problemas << QStringLiteral("%1: the caption needs %2x%3 px, it has %4x%5")
                             .arg(nome(w))
                             .arg(precisa)
                             .arg(fm.height())
                             .arg(b->width())
                             .arg(b->height());
    }
}

inline void confere(const QWidget* janela, const QWidget* pai, QStringList& problemas)
{
    const std::vector<const QWidget*> lista = controles(pai);
    for (size_t i = 0; i < lista.size(); ++i) {
        const QWidget* w = lista[i];
        const QRect naJanela(w->mapTo(janela, QPoint(0, 0)), w->size());
        if (!janela->rect().contains(naJanela))
            problemas << QStringLiteral("%1 at (%2,%3 %4x%5) lies outside the window's %6x%7")
                             .arg(nome(w))
                             .arg(naJanela.x())
                             .arg(naJanela.y())
                             .arg(naJanela.width())
                             .arg(naJanela.height())
                             .arg(janela->width())
                             .arg(janela->height());
        if (pai != janela && !pai->rect().contains(w->geometry()))
            problemas << QStringLiteral("%1 lies outside its container %2").arg(nome(w), nome(pai));
        for (size_t j = i + 1; j < lista.size(); ++j)
            if (w->geometry().intersects(lista[j]->geometry()))
                problemas << QStringLiteral("%1 overlaps %2").arg(nome(w), nome(lista[j]));
        legendaCabe(w, problemas);
        if (recipiente(w))
            confere(janela, w, problemas);
    }
}

} // namespace layout_janela

namespace layout_janela {

// A toolbar shows every tool it holds: none is put away behind its extension button "»".
inline void ferramentasVisiveis(const QWidget& janela, QStringList& problemas)
{
    for (const QToolBar* barra : janela.findChildren<QToolBar*>()) {
        if (!barra->isVisible())
            continue;
        QStringList escondidas;
        for (QAction* a : barra->actions()) {
            if (!a->isVisible() || a->isSeparator())
                continue;
            const QWidget* w = barra->widgetForAction(a);
            if (!w || !w->isVisible() || !barra->rect().contains(w->geometry()))
                escondidas << QStringLiteral("\"%1\"").arg(a->text());
        }
        if (!escondidas.isEmpty())
            problemas << QStringLiteral("%1 hides %2 behind its extension button")
                             .arg(nome(barra), escondidas.join(QStringLiteral(", ")));
    }
}

// A window lies whole on its screen.
inline void naTela(const QWidget& janela, QStringList& problemas)
{
    const QScreen* tela = janela.screen();
    if (!tela)
        return;
    const QRect area = tela->geometry();
    if (!area.contains(janela.frameGeometry()))
        problemas << QStringLiteral("the window at (%1,%2 %3x%4) leaves its screen (%5,%6 %7x%8)")
                         .arg(janela.frameGeometry().x())
                         .arg(janela.frameGeometry().y())
                         .arg(janela.frameGeometry().width())
                         .arg(janela.frameGeometry().height())
                         .arg(area.x())
                         .arg(area.y())
                         .arg(area.width())
                         .arg(area.height());
}

} // namespace layout_janela

// What is wrong with the layout of the shown window `janela`; empty when nothing is. Its
// controls, its toolbars' tools and the window itself on its screen are looked at.
inline QStringList problemasLayout(const QWidget& janela)
{
    QStringList problemas;
    if (!janela.isVisible())
        return {QStringLiteral("the window is not shown")};
    layout_janela::confere(&janela, &janela, problemas);
    layout_janela::ferramentasVisiveis(janela, problemas);
    if (janela.isWindow())
        layout_janela::naTela(janela, problemas);
    return problemas;
}
