#pragma once
// The list of the project's users inside a user window (the identification window at the
// start and the grades window at the end): a grid of code and name, a code box and a name
// box that search it as one types, Enter and a click that copy the chosen user into the
// boxes, and the hidden menu "Gerencia" (Inclui, Exclui, Altera) behind the management
// password. The grid is read-only: users change only through the menu.
//
// The window lays the widgets out; the list owns them (children of the given parent).
#include "GerenciaUsuarios.h"
#include "UsuariosProjeto.h"

#include <QObject>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QTableWidget;

enum class JanelaUsuarios {
    Identificacao, // frmSelUsu: names searched by their beginning, Altera shows the user
    Notas,         // notafsel: names searched whole, Altera starts empty
};

class ListaUsuarios : public QObject {
    Q_OBJECT
public:
    ListaUsuarios(QWidget* parent, JanelaUsuarios janela, CadastroUsuarios& cadastro, ServicosUsuarios& servicos,
                  QString senhaGerencia, QString exportarAlunos);

    QLineEdit* text2;     // code box
    QLineEdit* Text1;     // name box
    QTableWidget* DataAlu;
    QLabel* lbSenha;      // never visible: the typed management password
    QMenu* mnColCad;      // "Gerencia"
    QAction* mnInclui;
    QAction* mnExclui;
    QAction* mnAltera;

    bool lUsuarioValido = false;
    bool lSenhaGerenciaOk = false;
    bool lBancoSomenteLeitura = false; // management's changes are refused

    // When the side database of the users cannot be used, the list keeps the project's own
    // users and refuses changes: the user is told which file failed and why, the console
    // gets the engine's words. False then.
    bool verificaBancoLocal();

    const std::vector<Usuario>& usuarios() const { return m_usuarios; }
    // The current row (the grid's highlighted one), -1 when the list has none.
    int linhaAtual() const { return m_atual; }
    const Usuario* atual() const;

    // Re-reads the users; the first row becomes current. The boxes stay as they are.
    void releLista();

    // The record window's operations: add a user, give the current one a new code and name.
    void incluiUsu(const QString& cUsu, const QString& cNome);
    void alteraUsu(const QString& cUsu, const QString& cNome);

    // The menu pops up for a right button over a column but no data row (the headings or
    // the empty area below the last row); `posicao` is in the grid's viewport.
    bool mouseNoGrid(Qt::MouseButton botao, QPoint posicao, bool cabecalho);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void buscaNome();
    void buscaCodigo();
    void enter(bool nome);
    void cliqueGrid(int linha);
    void tornaAtual(int linha);
    void clicaInclui();
    void clicaExclui();
    void clicaAltera();
    bool gerenciaAberta(bool precisaLinha);
    void mostraCadastro(const QString& modo, const Usuario* preenche);
    void gravaCadastro(const QString& modo, const QString& codigo, const QString& nome);

    JanelaUsuarios m_janela;
    CadastroUsuarios& m_cadastro;
    ServicosUsuarios& m_servicos;
    QString m_senhaGerencia;
    QString m_exportarAlunos;
    std::vector<Usuario> m_usuarios;
    int m_atual = -1;
};
