#pragma once
// The identification window frmSelUsu: who is learning and where his progress file goes.
// The users list with its search boxes, the folder tree, Cancel and OK. OK checks the
// boxes in order, opens (or creates) the user's progress file through the player and
// closes; Cancel, and a close of the system, mean nobody identified (the player ends).
//
// mostraSelecaoUsuario loads the window, gives it the project's look (cbt_ parameters),
// shortens it when the project's grades folder is usable, and shows it modally.
#include "ArvorePastas.h"
#include "EstiloUsuarios.h"
#include "GerenciaUsuarios.h"
#include "ListaUsuarios.h"
#include "model/Projeto.h"
#include "platform/vb/Twips.h"

#include <QDialog>
#include <QImage>
#include <functional>
#include <optional>

class QLabel;
namespace controls {
class FxLabel;
}

// The places of the window that the look changes, in twips.
struct LayoutSelecaoUsuario {
    bool legenda = true;       // the title bar with the caption is shown
    int alturaJanela = 6030;   // the window's outer height, its title bar included when shown
    int alturaVs = 5625;
    bool listaVisivel = true;  // DataAlu
    int topoArquivo = 3090;    // lbArq and Label7
    int topoArvore = 3360;     // trPasta
    QPoint btnOk{5325, 4500};      // left, top
    QPoint btnCancela{5310, 3915}; // left, top
};

// The layout for the project's look and whether the grades folder is usable.
LayoutSelecaoUsuario layoutSelecaoUsuario(const LTprojeto& projeto, bool lExistePath);

// What the window needs of the player.
struct ContextoSelecaoUsuario {
    LTprojeto& projeto;          // read; grava_nota written by OK
    CadastroUsuarios& cadastro;
    ServicosUsuarios& servicos;
    std::vector<Unidade> unidades;
    // The project's grades folder (grava_nota without a final "*"): its missing folders
    // created, then the folder of this machine when it is a full path that exists.
    std::function<std::optional<QString>(const QString&)> pastaProjeto;
    // Opens (or creates) the user's progress file in `pasta`, the folder of this machine
    // that "Gravar em:" shows (ending in "/"): the project's grades folder, or one the user
    // chose in the tree (`escolhida`); reads it back; false after its message.
    std::function<bool(const QString& pasta, bool escolhida, const QString& codigo)> abreProgresso;
    // A picture file that the project names, as a file of this machine.
    std::function<QString(const QString&)> imagem;
};

inline const QString kMsgNomeValido = QStringLiteral("Antes de Salvar, digite um nome válido no campo Usuário !");
inline const QString kMsgDigiteNome = QStringLiteral("Antes de Salvar, digite o seu nome no campo Usuário !");
inline const QString kMsgDigiteCodigo = QStringLiteral("Antes de Salvar, digite o seu código no campo Usuário !");

class frmSelUsu : public QDialog, public forms::ModalForm {
    Q_OBJECT
public:
    // Loads the window (Form_Load): the list, the grades folder and the tree.
    explicit frmSelUsu(ContextoSelecaoUsuario& contexto, QWidget* parent = nullptr);

    // Gives the window the project's look (mostraSelecaoUsuario's steps before showing).
    void aplicaEstilo();

    QDialog& dialog() override { return *this; }
    forms::Question question() const override;
    void press(int index) override; // 0: Cancela, 1: Ok

    void clicaOk();
    void clicaCancela();

    bool lExistePath = false;
    bool lCancelouIdent = false;
    QString sCodigoAluno;        // set by an accepted OK
    QString sPathNota;

    ListaUsuarios& lista() { return *m_lista; }
    ArvorePastas& arvore() { return *m_arvore; }
    AreaSelecao& vs() { return *m_vs; }
    controls::FxLabel& btnOk() { return *m_btnOk; }
    controls::FxLabel& btnCancela() { return *m_btnCancela; }
    QLabel& Label6() { return *m_Label6; }
    QLabel& lbArq() { return *m_lbArq; }
    const LayoutSelecaoUsuario& layout() const { return m_layout; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int resultado) override;

private:
    void mensagem(const QString& texto);
    void posiciona();
    QRect emPixels(int left, int top, int width, int height) const;

    ContextoSelecaoUsuario& m_contexto;
    vb::Twips m_twips;
    LayoutSelecaoUsuario m_layout;
    bool m_aceito = false;
    AreaSelecao* m_vs;
    QLabel* m_Label6;
    QLabel* m_label4;
    QLabel* m_label2;
    QLabel* m_lbArq;
    ListaUsuarios* m_lista;
    ArvorePastas* m_arvore;
    controls::FxLabel* m_btnOk;
    controls::FxLabel* m_btnCancela;
};

// The outcome for the start-up.
struct ResultadoSelecao {
    bool lCancelouIdent = false;
    QString sCodigoAluno; // empty unless OK was accepted
};

// mostraSelecaoUsuario: loads, styles and shows the window modally; returns once it closed.
ResultadoSelecao mostraSelecaoUsuario(ContextoSelecaoUsuario& contexto);
