// The keyboard after a window of the application closes, on a real X display (Xvfb) without
// a window manager, as the player runs on kiosk desktops: whatever opened the window (a
// drop-down menu, a context menu, a key, a click, a timer), once it is gone the window it
// was opened over takes the keyboard back, so that typing and the menus' Alt keys reach it
// without a click. Keys and clicks go through the X server (xdotool), as a learner's do.
#include "platform/forms/ComposicaoJanela.h"
#include "support/ExigeX11.h"
#include "support/TeclasX11.h"
#include "support/VigiaModal.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>
#include <functional>

namespace {

bool tecla(const QString& nome) { return xdotool({QStringLiteral("key"), nome}); }

bool digita(const QString& texto) { return xdotool({"type", "--delay", "40", texto}); }

// A click of the display's mouse (button 1 left, 3 right) at a point of the screen.
bool clica(QPoint onde, int botao = 1)
{
    return xdotool({"mousemove", QString::number(onde.x()), QString::number(onde.y()), "sleep", "0.1", "click",
                    QString::number(botao)});
}

QPoint centro(const QWidget& w) { return w.mapToGlobal(w.rect().center()); }

// A window like the player's: a menu bar with its Alt keys, a text box that has the focus, an
// object whose right button opens a context menu (as the player's objects do, by a popup
// opened on the button's press), a button and a key that open something.
class Janela : public QMainWindow {
public:
    Janela()
    {
        setGeometry(0, 0, 800, 600);
        projeto = menuBar()->addMenu(QStringLiteral("&Projeto"));
        definir = projeto->addAction(QStringLiteral("&Definir"));
        connect(definir, &QAction::triggered, this, [this] { abre(); });
        auto* corpo = new QWidget(this);
        auto* layout = new QVBoxLayout(corpo);
        texto = new QLineEdit(corpo);
        objeto = new Objeto(*this, corpo);
        objeto->setText(QStringLiteral("objeto"));
        objeto->setMinimumHeight(80);
        botao = new QPushButton(QStringLiteral("Abre"), corpo);
        botao->setFocusPolicy(Qt::NoFocus);
        connect(botao, &QPushButton::clicked, this, [this] { abre(); });
        layout->addWidget(texto);
        layout->addWidget(objeto);
        layout->addWidget(botao);
        setCentralWidget(corpo);
        menuObjeto = new QMenu(this);
        copiar = menuObjeto->addAction(QStringLiteral("&Copiar"));
        connect(copiar, &QAction::triggered, this, [this] { abre(); });
        auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
        connect(f2, &QShortcut::activated, this, [this] { abre(); });
        texto->setFocus();
    }

    std::function<void()> abre = [] {};
    QMenu* projeto = nullptr;
    QAction* definir = nullptr;
    QMenu* menuObjeto = nullptr;
    QAction* copiar = nullptr;
    QLineEdit* texto = nullptr;
    QLabel* objeto = nullptr;
    QPushButton* botao = nullptr;

private:
    class Objeto : public QLabel {
    public:
        Objeto(Janela& j, QWidget* pai) : QLabel(pai), m_janela(j) {}

    protected:
        void mousePressEvent(QMouseEvent* e) override
        {
            if (e->button() == Qt::RightButton)
                m_janela.menuObjeto->popup(e->globalPosition().toPoint());
        }

    private:
        Janela& m_janela;
    };
};

// The roads by which a learner opens something over the window.
struct Caminho {
    const char* nome;
    std::function<bool(Janela&)> abre;
};

// What opens, and how the learner closes it; false when it never came up or never closed.
struct Aberta {
    const char* nome;
    std::function<bool(Janela&)> mostraEFecha;
};

// Waits until `w` (named `nome` in a failure) has the keyboard, then closes it with `fecha`;
// the window is closed by the program when it never had the keyboard or `fecha` did not
// close it, and that is a failure.
bool fechaQuandoAtiva(QWidget& w, const char* nome, const std::function<bool()>& fecha)
{
    QPointer<QWidget> vigia = &w; // a window deleted on its close goes meanwhile
    const bool ativa = QTest::qWaitForWindowActive(&w, 10000);
    EXPECT_TRUE(ativa) << nome << " never had the keyboard";
    const bool fechou =
        ativa && fecha() && QTest::qWaitFor([&] { return vigia.isNull() || !vigia->isVisible(); }, 10000);
    EXPECT_TRUE(!ativa || fechou) << nome << " had the keyboard but did not close on its key or click";
    if (!fechou && vigia)
        vigia->close();
    return fechou;
}

// A modal dialog closed by `teclaFecha`, and optionally a message box opened over it first.
bool dialogoModal(Janela& janela, const QString& teclaFecha, bool comCaixaPorCima)
{
    QDialog dialogo(&janela);
    dialogo.setWindowTitle(QStringLiteral("Definição"));
    auto* layout = new QVBoxLayout(&dialogo);
    layout->addWidget(new QLineEdit(&dialogo));
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    layout->addWidget(botoes);
    bool fechou = false;
    // Whatever the keys did, the dialog and the box are closed in the end and their loops
    // return.
    VigiaModal vigia(comCaixaPorCima ? "the dialog and the message box over it to close" : "the dialog to close");
    QTimer::singleShot(0, &dialogo, [&] {
        if (comCaixaPorCima) {
            QMessageBox caixa(QMessageBox::NoIcon, QStringLiteral("Lumitrovo"), QStringLiteral("Aviso"),
                              QMessageBox::Ok, &dialogo);
            bool caixaFechou = false;
            QTimer::singleShot(0, &caixa, [&] {
                caixaFechou =
                    fechaQuandoAtiva(caixa, "the message box over the dialog", [] { return tecla(QStringLiteral("Return")); });
            });
            caixa.exec();
            if (!caixaFechou) {
                dialogo.reject(); // closed by the program: a failure already
                return;
            }
            // The dialog under it has the keyboard again.
        }
        fechou = fechaQuandoAtiva(dialogo, "the dialog", [&] { return tecla(teclaFecha); });
    });
    dialogo.exec();
    return fechou;
}

// A window of its own over the whole one, not modal (as the drawing tool), left by its
// "Sair" button clicked with the mouse.
bool janelaPropria(Janela& janela)
{
    auto* propria = new QWidget(&janela, Qt::Window | Qt::FramelessWindowHint);
    propria->setAttribute(Qt::WA_DeleteOnClose);
    propria->setGeometry(janela.geometry());
    auto* sair = new QPushButton(QStringLiteral("Sair"), propria);
    sair->setGeometry(20, 20, 120, 40);
    QObject::connect(sair, &QPushButton::clicked, propria, &QWidget::close);
    propria->show();
    propria->raise();
    propria->activateWindow();
    QPointer<QWidget> vigia = propria;
    const bool fechou = fechaQuandoAtiva(*propria, "the window of its own", [sair] { return clica(centro(*sair)); });
    return fechou && QTest::qWaitFor([&] { return vigia.isNull(); }, 10000);
}

class FocoDialogos : public ::testing::Test {
protected:
    void SetUp() override
    {
        exigeTeclasX11();
        if (IsSkipped() || HasFatalFailure())
            return;
        forms::devolveFocoAoFecharDialogos();
    }
};

// The keyboard reaches the window: typing goes into its text box, and its menu's Alt key
// opens the menu (Escape closes it again).
void confereTeclado(Janela& janela)
{
    EXPECT_TRUE(QTest::qWaitForWindowActive(&janela, 10000)) << "the window did not take the keyboard back";
    janela.texto->clear();
    ASSERT_TRUE(digita(QStringLiteral("abc")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return janela.texto->text() == QLatin1String("abc"); }, 5000))
        << "typing did not reach the window (its text box holds \"" << janela.texto->text().toStdString() << "\")";
    ASSERT_TRUE(tecla(QStringLiteral("alt+p")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return janela.projeto->isVisible(); }, 5000))
        << "the menu's Alt key did not open it";
    if (janela.projeto->isVisible()) {
        ASSERT_TRUE(tecla(QStringLiteral("Escape")));
        ASSERT_TRUE(tecla(QStringLiteral("Escape")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.projeto->isVisible(); }, 5000));
    }
}

// Opens `aberta` over a new window by `caminho`, closes it as a learner would and checks
// the keyboard.
void abreFechaEConfere(const Caminho& caminho, const Aberta& aberta)
{
    Janela janela;
    int abriu = 0;
    bool fechou = false;
    janela.abre = [&] {
        ++abriu;
        fechou = aberta.mostraEFecha(janela);
    };
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.texto->hasFocus(); }, 5000));

    ASSERT_TRUE(caminho.abre(janela));
    ASSERT_TRUE(QTest::qWaitFor([&] { return abriu == 1 && !QApplication::activeModalWidget(); }, 30000))
        << "nothing opened";
    ASSERT_TRUE(fechou) << "it never had the keyboard, or did not close";
    confereTeclado(janela);
}

} // namespace

TEST_F(FocoDialogos, WhateverOpenedAWindowTheKeyboardComesBackToTheWindowOnceItCloses)
{
    const auto itemPorMouse = [](QMenu& menu, QAction& item) {
        return QTest::qWaitFor([&] { return menu.isVisible() && !menu.actionGeometry(&item).isEmpty(); }, 5000)
            && clica(menu.mapToGlobal(menu.actionGeometry(&item).center()));
    };
    const Caminho caminhos[] = {
        {"a drop-down menu by its Alt key and the item's letter",
         [](Janela& j) {
             return tecla(QStringLiteral("alt+p")) && QTest::qWaitFor([&] { return j.projeto->isVisible(); }, 5000)
                 && tecla(QStringLiteral("d"));
         }},
        {"a drop-down menu by the mouse",
         [&](Janela& j) {
             const QRect titulo = j.menuBar()->actionGeometry(j.projeto->menuAction());
             return clica(j.menuBar()->mapToGlobal(titulo.center())) && itemPorMouse(*j.projeto, *j.definir);
         }},
        {"the context menu by the mouse",
         [&](Janela& j) { return clica(centro(*j.objeto), 3) && itemPorMouse(*j.menuObjeto, *j.copiar); }},
        {"the context menu by the item's letter",
         [](Janela& j) {
             return clica(centro(*j.objeto), 3) && QTest::qWaitFor([&] { return j.menuObjeto->isVisible(); }, 5000)
                 && tecla(QStringLiteral("c"));
         }},
        {"a key", [](Janela&) { return tecla(QStringLiteral("F2")); }},
        {"a click", [](Janela& j) { return clica(centro(*j.botao)); }},
        {"a timer",
         [](Janela& j) {
             QTimer::singleShot(20, &j, [&j] { j.abre(); });
             return true;
         }},
    };
    const Aberta abertas[] = {
        {"a modal dialog left by Return", [](Janela& j) { return dialogoModal(j, QStringLiteral("Return"), false); }},
        {"a modal dialog left by Escape after a message box over it",
         [](Janela& j) { return dialogoModal(j, QStringLiteral("Escape"), true); }},
        {"a window of its own left by its button", [](Janela& j) { return janelaPropria(j); }},
    };
    for (const Caminho& caminho : caminhos) {
        for (const Aberta& aberta : abertas) {
            SCOPED_TRACE(std::string(aberta.nome) + ", opened by " + caminho.nome);
            abreFechaEConfere(caminho, aberta);
        }
    }
}

// A window that does not have the keyboard when a dialog of another window closes keeps
// it from that window: the keyboard goes back where it was, and to no other window.
TEST_F(FocoDialogos, TheKeyboardGoesBackToTheWindowItCameFromAndNoOther)
{
    Janela janela;
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    Janela outra;
    outra.setGeometry(820, 0, 200, 300);
    outra.show();
    outra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra, 10000));
    bool fechou = false;
    outra.abre = [&] { fechou = dialogoModal(outra, QStringLiteral("Return"), false); };

    ASSERT_TRUE(tecla(QStringLiteral("F2")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fechou; }, 30000));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&outra, 10000));
    EXPECT_FALSE(janela.isActiveWindow());
    outra.texto->clear();
    ASSERT_TRUE(digita(QStringLiteral("xy")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return outra.texto->text() == QLatin1String("xy"); }, 5000));
    EXPECT_TRUE(janela.texto->text().isEmpty());
}
