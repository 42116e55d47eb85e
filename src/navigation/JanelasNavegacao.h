#pragma once
// The small windows of the presentation window: the message window mensa (the review
// question at the end of a lesson), the notes pad Rascunho with its calculator button,
// the picture window desor, and the project and screen definition windows defaula and
// deftela. Each is shown modal through the player's Dialogs service. Their controls carry
// their own names as object names (txtautor, Text1, ...).
#include <QDialog>
#include <QImage>
#include <QString>
#include <optional>

#include "platform/forms/Dialogs.h"

struct ContextoNavegacao;
struct RotulosDefinicao;
struct LTprojeto;
struct LTtela;
class QCheckBox;
class QComboBox;
class controle;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QAction;
class QEvent;
class QLayout;
class QPushButton;
namespace db { class Database; }

// mensa, prepared by the opener (title, text, the frame's caption) and shown modal; the
// choice "Não" empties sTelaRever. Its title is always "Mensagem".
void mostraMensa(ContextoNavegacao& c, const QString& titulo, const QString& texto, const QString& moldura);

// Closes the small windows that may be open at the end of the lesson or at the quit:
// the notes pad loses its text.
void descarregaJanelasPequenas(ContextoNavegacao& c);

// The photo of the project's author from table professor (the first row whose nome is
// the author, read with a bound query); "" when there is none.
QString fotoProfessor(db::Database& bd, const QString& autor);

// What the small windows share: they are modal, and as the Dialogs service sees them
// their buttons come first, then the commands of their menu bar.
class JanelaPequena : public QDialog, public forms::ModalForm {
public:
    explicit JanelaPequena(const QString& titulo, QWidget* parent = nullptr);
    QDialog& dialog() override { return *this; }
    forms::Question question() const override;
    void press(int index) override;

protected:
    // A command of the menu bar at the top of `layout` (made with the first command).
    QAction* comandoMenu(QLayout* layout, const QString& titulo);
    QString m_texto;
    std::vector<QPushButton*> m_botoes;
    std::vector<QAction*> m_comandos;
};

class mensa : public JanelaPequena {
public:
    mensa(const QString& texto, const QString& moldura);
    QRadioButton* opSim;
    QRadioButton* opNao;
    QPushButton* OK;
};

class Rascunho : public JanelaPequena {
public:
    explicit Rascunho(ContextoNavegacao& c);
    QPlainTextEdit* Text1;
    QPushButton* calculadora;
    QPushButton* sair;
    // The close box: the window unloads and its text is lost.
    bool fechouPelaCaixa = false;

protected:
    void reject() override;

private:
    ContextoNavegacao& m_c;
};

class defaula : public JanelaPequena {
public:
    defaula(const LTprojeto& projeto, const RotulosDefinicao& rotulos, const QString& foto);
    QLineEdit* txtcodigo;
    QLineEdit* txtnome_aula;
    QLineEdit* txtautor;
    QLineEdit* txtdata;
    QComboBox* txtalvo;
    QLineEdit* txtmateria;
    QLineEdit* txtassunto;
    QLabel* txtn_telas;
    QLabel* foto;
    QRadioButton* Option1;
    QRadioButton* oculta2;
    QRadioButton* oculta;
    QRadioButton* omite;
    QLineEdit* grava_nota;
    bool comFoto = false;
};

class deftela : public JanelaPequena {
public:
    deftela(const LTtela& tela, const RotulosDefinicao& rotulos);
    QLineEdit* txtcodigo;
    QLineEdit* txtnome_tela;
    QComboBox* txtalvo;
    QCheckBox* menu;
    QCheckBox* bloqueia;
    QCheckBox* borda_selecao;
    QLineEdit* tempo_tela;
    QLineEdit* nX;
    QLineEdit* nY;
    QLabel* cor_rotulo_hiperlink;
};

// The platform's input box: a prompt, a text box, OK and Cancelar; the text typed, nullopt
// when cancelled.
class CaixaEntrada : public JanelaPequena {
public:
    explicit CaixaEntrada(const QString& prompt);
    QLineEdit* texto;
    bool confirmada = false;
};
std::optional<QString> InputBox(forms::Dialogs& dialogs, const QString& prompt);

// Opens the definition windows of the project and of the shown screen, modal.
void mostraDefAula(ContextoNavegacao& c, const RotulosDefinicao& rotulos);
void mostraDefTela(ContextoNavegacao& c, const RotulosDefinicao& rotulos);
// Opens the notes pad, modal, with the text it kept.
void mostraRascunho(ContextoNavegacao& c);
// Starts the notes pad's calculator: the program the settings file names under
// [programas] calculadora (the desktop's calculator when none) with the arguments that
// follow it there, quoted as in a shell, run without a shell. True when it started.
bool iniciaCalculadora(const QString& arquivoIni);

// The picture window: a picture object of the shown screen at its natural size, drawn
// from the window's top left corner and cut at its edges. On every activation it reads
// the picture again from the window's control array named by sTipoObjAtual ("imagem";
// any other kind reads imagem_efeito), element number Tag. "&Sair" unloads it.
class desor : public JanelaPequena {
public:
    desor(const controle& janela, const QString& sTipoObjAtual);
    // The picture shown, as last read.
    QImage Picture() const;
    QLabel* imagem;

protected:
    bool event(QEvent* evento) override;

private:
    void leImagem();
    const controle& m_janela;
    QString m_tipo;
};

// Opens the picture window for picture object `indice` of kind `tipo` ("imagem" or
// "imagem_efeito") of the window, as a double click on such an object does: the kind
// becomes sTipoObjAtual and the index the window's Tag.
void mostraDesor(ContextoNavegacao& c, const controle& janela, const QString& tipo, int indice);
