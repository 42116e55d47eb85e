// The player's event dispatch: an exception thrown by an event handler is logged and the
// application goes on with its next events.
#include "platform/forms/Aplicacao.h"
#include "platform/forms/PictureBox.h"
#include "platform/vb/VbError.h"
#include "support/MensagensGravadas.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace forms;

namespace {

// The critical messages written while it lives.
using Registro = MensagensGravadas<QtCriticalMsg>;

} // namespace

TEST(Aplicacao, TheTestsRunInThePlayersApplication)
{
    EXPECT_NE(dynamic_cast<Aplicacao*>(QCoreApplication::instance()), nullptr);
}

// A box whose release handler fails the first time. The failure leaves the handler
// itself, as an event handler's does; a slot's own failures are caught in the slot (Qt's
// signal dispatch must not be crossed by an exception).
class CaixaQueFalha : public PictureBox {
public:
    int soltas = 0;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (++soltas == 1)
            throw vb::VbError(380, "Invalid property value");
        PictureBox::mouseReleaseEvent(event);
    }
};

TEST(Aplicacao, AClickWhoseHandlerFailsIsLoggedAndTheNextClickStillComes)
{
    Registro registro;
    CaixaQueFalha caixa;
    caixa.setGeometry(0, 0, 50, 50);
    caixa.show();
    int cliques = 0;
    QObject::connect(&caixa, &PictureBox::clicked, &caixa, [&cliques] { ++cliques; });

    QTest::mouseClick(&caixa, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(Registro::linhas.size(), 1);
    EXPECT_TRUE(Registro::linhas[0].contains("380:Invalid property value")) << Registro::linhas[0].toStdString();
    EXPECT_TRUE(Registro::linhas[0].contains("PictureBox")) << Registro::linhas[0].toStdString();
    EXPECT_EQ(cliques, 0);

    QTest::mouseClick(&caixa, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(caixa.soltas, 2);
    EXPECT_EQ(cliques, 1);
    EXPECT_EQ(Registro::linhas.size(), 1);
}

TEST(Aplicacao, AFailingTimerOrQueuedCallDoesNotStopTheEventLoop)
{
    struct Caso {
        const char* nome;
        std::function<void()> falha;
        const char* texto;
    };
    const Caso casos[] = {
        {"run-time error", [] { throw vb::VbError(5, "Invalid procedure call or argument"); },
         "5:Invalid procedure call or argument"},
        {"other exception", [] { throw std::runtime_error("out of range"); }, "out of range"},
        {"anything thrown", [] { throw 42; }, "unknown exception"},
    };
    for (const Caso& caso : casos) {
        Registro registro;
        QObject contexto;
        QTimer::singleShot(0, &contexto, caso.falha);
        bool depois = false;
        QMetaObject::invokeMethod(&contexto, [&depois] { depois = true; }, Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(depois, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(Registro::linhas.size(), 1, 5000);
        EXPECT_TRUE(Registro::linhas[0].contains(caso.texto)) << caso.nome << ": " << Registro::linhas[0].toStdString();
    }
}
