#pragma once
// A double click as the window system delivers it to a widget: press, release, the second
// press as a double-click event, release.
#include <QTest>
#include <QWidget>

namespace teste {

inline void cliqueDuplo(QWidget* alvo, QPoint ponto, Qt::MouseButton botao = Qt::LeftButton)
{
    QTest::mousePress(alvo, botao, {}, ponto);
    QTest::mouseRelease(alvo, botao, {}, ponto);
    QTest::mouseDClick(alvo, botao, {}, ponto);
    QTest::mouseRelease(alvo, botao, {}, ponto);
}

} // namespace teste
