#pragma once
// Managing the users of the project from a user list: the management password window
// frmSenhaGerencia with its gate, and the record window frmCadUsu that takes a user's code
// and name. Both are modal and pass through the Dialogs service.
#include "platform/forms/Dialogs.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// What the user windows need of the player to talk to the user.
struct ServicosUsuarios {
    forms::Dialogs& dialogs;
    // The program's message box with one button: title, text.
    std::function<void(const QString&, const QString&)> mensagem;
    // The program's yes/no box: title, text; true for "Sim".
    std::function<bool(const QString&, const QString&)> pergunta;
};

inline const QString kTituloUsuarios = QStringLiteral("Lumitrovo - Apresentação");

// Whether two texts are equal, in a time that does not depend on where they differ.
bool IguaisTempoConstante(const QString& a, const QString& b);

// frmSenhaGerencia: "Senha:" and a password box; "Ok" (Enter) hands the typed text without
// its surrounding blanks to the label set with setObj and closes. Closed otherwise, it
// hands nothing.
class frmSenhaGerencia : public QDialog, public forms::ModalForm {
    Q_OBJECT
public:
    explicit frmSenhaGerencia(QWidget* parent = nullptr);
    void setObj(QLabel* destino) { m_objDestino = destino; }

    QDialog& dialog() override { return *this; }
    forms::Question question() const override;
    void press(int index) override; // 0: Ok

    QLineEdit& txSenha() { return *m_txSenha; }

private:
    void clicaOk();
    QLabel* m_objDestino = nullptr;
    QLineEdit* m_txSenha;
    QPushButton* m_btnOk;
};

// The gate of the management commands: asks the password once and compares it with the
// project's, letter case counting. False, after "Senha inválida !", for any other answer,
// an empty one or a closed window included. The typed text is never logged.
bool PortaoSenhaGerencia(ServicosUsuarios& servicos, const QString& senhaGerencia, QLabel& lbSenha);

// frmCadUsu: "Código:" (at most 12 characters) and "Nome:" (at most 30); "Ok" (Enter)
// refuses an empty box with its message, else hands the texts as typed, with the mode
// word of Tag, to `grava` and closes whatever it reported. Closed otherwise, nothing is
// saved.
class frmCadUsu : public QDialog, public forms::ModalForm {
    Q_OBJECT
public:
    using Grava = std::function<void(const QString& modo, const QString& codigo, const QString& nome)>;
    frmCadUsu(ServicosUsuarios& servicos, Grava grava, QWidget* parent = nullptr);

    QString Tag;

    QDialog& dialog() override { return *this; }
    forms::Question question() const override;
    void press(int index) override; // 0: Ok

    QLineEdit& txCod() { return *m_txCod; }
    QLineEdit& txNome() { return *m_txNome; }

private:
    void clicaOk();
    ServicosUsuarios& m_servicos;
    Grava m_grava;
    QLineEdit* m_txCod;
    QLineEdit* m_txNome;
    QPushButton* m_btnOk;
};
