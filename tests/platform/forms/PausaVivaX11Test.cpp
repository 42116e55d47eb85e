// Keys pressed during a pause, on a real X display (Xvfb) with the keys going through the X
// server (xdotool), as a learner's do: a menu's access key (Alt and a letter) pressed while
// the window's thread pauses acts once the pause is over, as it does at any other time.
#include "platform/forms/Menus.h"
#include "platform/forms/PausaViva.h"
#include "support/TeclasX11.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QShortcut>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class PausaVivaX11 : public ::testing::Test {
protected:
    void SetUp() override { exigeTeclasX11(); }
};

// Keys through the X server: `antes` before a pause of the window's thread, `durante` while
// it pauses, `depois` after it; `fimDaPausa` is the work that paused going on. True when the
// keys of `durante` were sent before the pause ended and `contagem` did not move inside it.
bool teclasNaPausa(const QStringList& antes, const QStringList& durante, const QStringList& depois,
                   const int& contagem, const std::function<void()>& fimDaPausa)
{
    if (!antes.isEmpty() && !xdotool(antes))
        return false;
    const int inicio = contagem;
    QProcess processo;
    bool pausando = false;
    bool naPausa = false;
    QObject::connect(&processo, &QProcess::finished, [&] { naPausa = pausando; });
    processo.start(QStringLiteral("xdotool"), durante);
    if (!processo.waitForStarted(10000))
        return false;
    pausando = true;
    forms::pausaViva(1500);
    pausando = false;
    fimDaPausa();
    const bool nadaNaPausa = contagem == inicio;
    const bool acabou = QTest::qWaitFor([&] { return processo.state() == QProcess::NotRunning; }, 10000);
    if (!depois.isEmpty() && !xdotool(depois))
        return false;
    return acabou && naPausa && nadaNaPausa && processo.exitCode() == 0;
}

} // namespace

// A menu of the bar chosen by its Alt key, and a window's own shortcut: each key pressed
// during a pause acts once, after it. The window's text box has the focus, as a screen's
// box may. A screen being shown sets its menus' captions after its pause (the sound menu's
// "Silêncio"), which gives the bar's access keys new places in the shortcut map: a key
// pressed during the pause is judged when it is taken up, against the menus as they are.
TEST_F(PausaVivaX11, AnAltKeyOrAShortcutPressedDuringAPauseActsOnceAfterIt)
{
    QMainWindow janela;
    janela.setGeometry(0, 0, 640, 480);
    forms::MenuItem som(QStringLiteral("mnusom"), QStringLiteral("S&om"), janela.menuBar());
    forms::MenuItem avancar(QStringLiteral("mnuavancar"), QStringLiteral("&Avançar"), janela.menuBar());
    auto* texto = new QTextEdit(&janela);
    janela.setCentralWidget(texto);
    int avancos = 0;
    QObject::connect(&avancar, &forms::MenuItem::clicked, [&] { ++avancos; });
    int atalhos = 0;
    QShortcut atalho(QKeySequence(QStringLiteral("Ctrl+L")), &janela);
    QObject::connect(&atalho, &QShortcut::activated, [&] { ++atalhos; });
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela, 10000));
    texto->setFocus();

    // The keys may begin before the pause or end after it; each way is tried several times,
    // as the loss came in some of the tries only.
    struct Caso {
        const char* nome;
        QStringList antes, durante, depois;
        int* contagem;
        // The work that paused sets the sound menu's caption as it goes on.
        bool legendaAposPausa = false;
    };
    const QStringList nada;
    const std::vector<Caso> casos{
        {"Alt+A inside the pause", nada, {"key", "alt+a"}, nada, &avancos},
        {"Alt held before the pause, A inside it", {"keydown", "alt"}, {"key", "a"}, {"keyup", "alt"}, &avancos},
        {"Alt held before the pause, A and Alt's release inside it", {"keydown", "alt"}, {"key", "a", "keyup", "alt"},
         nada, &avancos},
        {"Alt pressed inside the pause, A after it", nada, {"keydown", "alt"}, {"key", "a", "keyup", "alt"}, &avancos},
        {"Ctrl+L inside the pause", nada, {"key", "ctrl+l"}, nada, &atalhos},
        {"Alt+A inside a pause after which the sound menu's caption is set", nada, {"key", "alt+a"}, nada,
         &avancos, true},
        {"Alt held before a pause after which the sound menu's caption is set, A inside it", {"keydown", "alt"},
         {"key", "a"}, {"keyup", "alt"}, &avancos, true},
    };
    for (const Caso& caso : casos) {
        for (int tentativa = 1; tentativa <= 2; ++tentativa) {
            SCOPED_TRACE(testing::Message() << caso.nome << ", try " << tentativa);
            const int antes = *caso.contagem;
            const auto fimDaPausa = [&] {
                if (caso.legendaAposPausa)
                    som.setCaption(som.caption() == QLatin1String("S&om") ? QStringLiteral("Silêncio")
                                                                            : QStringLiteral("S&om"));
            };
            ASSERT_TRUE(teclasNaPausa(caso.antes, caso.durante, caso.depois, *caso.contagem, fimDaPausa));
            // Once the pause is over the key acts, once.
            EXPECT_TRUE(QTest::qWaitFor([&] { return *caso.contagem > antes; }, 3000)) << "lost";
            QTest::qWait(100);
            EXPECT_EQ(*caso.contagem, antes + 1);
        }
    }
    // No key went into the text box.
    EXPECT_TRUE(texto->toPlainText().isEmpty()) << texto->toPlainText().toStdString();
}
