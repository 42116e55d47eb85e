#include "platform/forms/PinturaNaTela.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace forms;

namespace {

class Contador : public QWidget {
public:
    int pinturas = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++pinturas; }
};

} // namespace

// A child asked to be painted is painted before the call returns, with no event loop
// turning; a window not shown is left alone.
TEST(PinturaNaTela, PaintsTheShownWindowAtOnceAndLeavesAHiddenOneAlone)
{
    for (const bool mostrada : {true, false}) {
        QWidget janela;
        janela.resize(200, 100);
        auto* filho = new Contador;
        filho->setParent(&janela);
        filho->setGeometry(10, 10, 50, 50);
        if (mostrada) {
            janela.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
            QCoreApplication::processEvents();
        }
        const int antes = filho->pinturas;
        filho->update();
        pintaNaTela(*filho);
        EXPECT_EQ(filho->pinturas, antes + (mostrada ? 1 : 0)) << mostrada;
    }
}
