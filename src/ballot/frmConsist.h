#pragma once
// The voter keypad "Identificação": the voter types his identification (6 to 20
// characters) on twelve keys or the keyboard and confirms it. On a ballot screen the
// keypad records his vote for the option in its Tag in both files (or, when he voted
// before and may change it under voting at entry, restores that vote on the window); in a
// turn that starts with the keypad it only registers him on the window. "Finaliza" asks
// the end-of-voting password and, when it is right, has the window quit. While the keypad
// is open the window's vote timer is held; closing it re-arms the timer when a recorded
// vote was restored. Loaded for each opening: every opening starts empty.
#include "platform/forms/Dialogs.h"

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class controle;
struct ContextoUrna;

inline const QString kMsgVotoCadastradoTela = QStringLiteral("Voto já cadastrado ! Não será computado.");
inline const QString kMsgVotoCadastrado = QStringLiteral("Voto já cadastrado !");
inline const QString kPerguntaCancelaEscolha = QStringLiteral("Cancela a escolha ? ");

class frmConsist : public QDialog, public forms::ModalForm {
    Q_OBJECT
public:
    frmConsist(ContextoUrna& urna, controle& janela, QWidget* parent = nullptr);

    static constexpr int kMaximo = 20; // characters of an identification

    QString Tag;           // the option to record, as decimal text; "" at the start of a turn
    bool lFimVoto = false; // the end-of-voting password was confirmed

    // True when the text, without surrounding blanks, has at least 6 characters.
    static bool IdentValido(const QString& cDig);

    QLabel* lbIdent;
    QLineEdit* txIdent;
    std::array<QPushButton*, 12> btnNumero{}; // 0 to 9, "." and "/"
    QPushButton* btnBack;
    QPushButton* btnFim;
    QPushButton* btnCancela;
    QPushButton* btnOK;

    QDialog& dialog() override { return *this; }
    forms::Question question() const override;
    void press(int index) override; // 0 Confirma, 1 Cancela, 2 Finaliza

    void done(int r) override;
    void reject() override; // no Escape: the keypad has no cancel button

protected:
    void showEvent(QShowEvent* event) override;

private:
    void tecla(const QString& texto);
    void apaga();
    void coreDisplay();
    void cancela();
    void finaliza();
    void confirma();
    bool jaVotouNaLicao(const QString& ident, bool& falhou);
    void aceita(const QString& ident);

    ContextoUrna& m_urna;
    controle& m_janela;
};
