// The tests' watchdog over modal loops: a loop that nothing closes is closed when its time is
// up and the test fails saying what it waited for; a loop that ends in time leaves no trace;
// a loop that no window holds ends the test program instead of waiting for ctest's limit.
#include "support/TesteFilho.h"
#include "support/VigiaModal.h"

#include <QDialog>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using namespace std::chrono_literals;

namespace {

// What a forgotten loop returned once the watchdog closed what held it.
struct Forgotten {
    const char* name;
    std::function<bool()> runsAndReturnsClosed;
};

const std::function<bool()>* g_forgotten = nullptr;
bool g_returnedClosed = false;

// A forgotten loop under a watchdog of 100 ms; the failure is the watchdog's.
void runForgotten()
{
    VigiaModal vigia("the forgotten loop's end", 100ms);
    g_returnedClosed = (*g_forgotten)();
    EXPECT_TRUE(vigia.disparou());
}

} // namespace

TEST(VigiaModal, ALoopThatNothingClosesIsClosedWhenItsTimeIsUpAndTheTestFails)
{
    const Forgotten forgotten[] = {
        {"a dialog",
         [] {
             QDialog dialogo;
             dialogo.setWindowTitle(QStringLiteral("Esquecido"));
             return dialogo.exec() == QDialog::Rejected && !dialogo.isVisible();
         }},
        {"a message box over a dialog",
         [] {
             QDialog dialogo;
             int caixaDeu = -1;
             QTimer::singleShot(0, &dialogo, [&] {
                 QMessageBox caixa(QMessageBox::NoIcon, QStringLiteral("Lumitrovo"), QStringLiteral("Aviso"),
                                   QMessageBox::Ok, &dialogo);
                 caixaDeu = caixa.exec();
                 // The dialog under it was closed at the same time.
             });
             return dialogo.exec() == QDialog::Rejected && caixaDeu != -1 && !dialogo.isVisible();
         }},
        {"a dialog that refuses to close",
         [] {
             class Teimoso : public QDialog {
             public:
                 void reject() override {}
             } dialogo;
             dialogo.exec();
             return !dialogo.isVisible();
         }},
        {"a menu",
         [] {
             QMenu menu;
             menu.addAction(QStringLiteral("Copiar"));
             return menu.exec(QPoint(10, 10)) == nullptr && !menu.isVisible();
         }},
    };
    for (const Forgotten& f : forgotten) {
        SCOPED_TRACE(f.name);
        g_forgotten = &f.runsAndReturnsClosed;
        g_returnedClosed = false;
        EXPECT_NONFATAL_FAILURE(runForgotten(), "still waiting for the forgotten loop's end after 100 ms");
        EXPECT_TRUE(g_returnedClosed);
        EXPECT_FALSE(QApplication::activeModalWidget());
        EXPECT_FALSE(QApplication::activePopupWidget());
    }
}

// The failure names the windows the watchdog closed.
TEST(VigiaModal, TheFailureNamesTheWindowsItClosed)
{
    EXPECT_NONFATAL_FAILURE(
        {
            VigiaModal vigia("the answer", 100ms);
            QDialog dialogo;
            dialogo.setWindowTitle(QStringLiteral("Definição da tela"));
            dialogo.exec();
        },
        "closed by the test: Definição da tela");
}

// A loop closed in time, and the test's waits after it past the watchdog's time (waits that
// run no loop of their own), fail nothing.
TEST(VigiaModal, ALoopClosedInTimeLeavesNoFailure)
{
    VigiaModal vigia("the dialog's answer", 100ms);
    QDialog dialogo;
    QTimer::singleShot(0, &dialogo, [&] { dialogo.accept(); });
    EXPECT_EQ(dialogo.exec(), QDialog::Accepted);
    // Waiting outside any loop beyond the watchdog's time is no hang.
    QTimer depois;
    depois.setSingleShot(true);
    QSignalSpy passou(&depois, &QTimer::timeout);
    depois.start(300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return passou.count() == 1; }, 5000));
    EXPECT_FALSE(vigia.disparou());
}

// Run by the test below in a process of its own: a bare event loop that nothing ends.
TEST(VigiaModal, Filho)
{
    if (!qEnvironmentVariableIsSet("TROVO_TESTE_LACO_NU"))
        GTEST_SKIP() << "run by ALoopNoWindowHoldsEndsTheProgramWithTheMessage";
    VigiaModal vigia("the bare loop's end", 100ms, 300ms);
    QEventLoop laco;
    laco.exec();
}

TEST(VigiaModal, ALoopNoWindowHoldsEndsTheProgramWithTheMessage)
{
    const TesteFilho filho =
        executaTesteFilho(QStringLiteral("VigiaModal.Filho"), {{QStringLiteral("TROVO_TESTE_LACO_NU"), QStringLiteral("1")}});
    const std::string saida = filho.saida.toStdString();
    EXPECT_EQ(filho.estado, QProcess::NormalExit) << saida;
    EXPECT_EQ(filho.codigo, EXIT_FAILURE) << saida;
    EXPECT_NE(saida.find("still waiting for the bare loop's end after 100 ms"), std::string::npos) << saida;
    EXPECT_NE(saida.find("waiting for the bare loop's end: the test program ends"), std::string::npos) << saida;
    EXPECT_EQ(saida.find("[  PASSED  ]"), std::string::npos) << saida;
}
