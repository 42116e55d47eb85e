// A window that the X server keeps black by itself (the start-up backdrop): Qt does not
// paint it, yet the screen under it is black, and a grab of it is black too.
#include "platform/forms/FundoDoSistema.h"
#include "support/ExigeX11.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class Preta : public QWidget {
public:
    Preta() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::black);
        setPalette(p);
        setAutoFillBackground(true);
        setGeometry(QGuiApplication::primaryScreen()->geometry());
    }
    QPaintEngine* paintEngine() const override
    {
        return testAttribute(Qt::WA_PaintOnScreen) ? nullptr : QWidget::paintEngine();
    }
};

// Whether the screen's pixels at `pontos` all have the colour `cor`.
bool daCor(const QList<QPoint>& pontos, const QColor& cor)
{
    const QImage tela = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    for (const QPoint p : pontos)
        if (tela.pixelColor(p) != cor)
            return false;
    return true;
}

} // namespace

TEST(FundoDoSistema, TheXServerFillsTheWindowBlackWithoutQtPaintingIt)
{
    EXIGE(naTelaX11(), kForaDaTelaX11);
    const QRect geometria = QGuiApplication::primaryScreen()->geometry();
    const QList<QPoint> pontos{{0, 0}, geometria.center(), geometria.bottomRight()};

    // A white window first: a window the server left unpainted would go on showing it.
    QWidget branca(nullptr, Qt::Window | Qt::FramelessWindowHint);
    QPalette p = branca.palette();
    p.setColor(QPalette::Window, Qt::white);
    branca.setPalette(p);
    branca.setAutoFillBackground(true);
    branca.setGeometry(geometria);
    branca.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&branca));
    ASSERT_TRUE(QTest::qWaitFor([&] { return daCor(pontos, Qt::white); }, 5000));

    Preta janela;
    ASSERT_TRUE(forms::fundoPretoPeloSistema(janela));
    EXPECT_TRUE(janela.testAttribute(Qt::WA_PaintOnScreen));
    janela.showFullScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    EXPECT_TRUE(QTest::qWaitFor([&] { return daCor(pontos, Qt::black); }, 5000));

    // Rendered into a picture the widget paints its own background.
    const QImage imagem = janela.grab().toImage();
    ASSERT_FALSE(imagem.isNull());
    EXPECT_EQ(imagem.pixelColor(imagem.width() / 2, imagem.height() / 2), QColor(Qt::black));
}
