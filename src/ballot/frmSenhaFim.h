#pragma once
// "Finalizar votação": the person in charge of a ballot types the end-of-voting password
// (masked) on a keypad or the keyboard. "Confirma" with the exact password sets the voter
// keypad's lFimVoto and closes; a wrong one changes nothing and says nothing. "Cancela"
// and the timer, 30 seconds after the window opened whatever was typed, close it without
// ending the voting.
//
// msgTimer: a note of one line with "OK" (Enter) that closes itself 15 seconds after each
// activation.
#include "platform/forms/Dialogs.h"

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
namespace forms {
class VbTimer;
}

class frmSenhaFim : public QDialog, public forms::ModalForm {
    Q_OBJECT
public:
    // `lFimVoto` is the voter keypad's flag; `senha` the password that ends the voting.
    frmSenhaFim(bool& lFimVoto, const QString& senha, QWidget* parent = nullptr);

    static constexpr int kTempoLimite = 30000; // ms from the opening

    QLabel* lbIdent;
    QLineEdit* txIdent;
    std::array<QPushButton*, 12> btnNumero{};
    QPushButton* btnBack;
    QPushButton* btnCancela;
    QPushButton* btnOK;
    forms::VbTimer* Timer1;

    QDialog& dialog() override { return *this; }
    forms::Question question() const override;
    void press(int index) override; // 0 Confirma, 1 Cancela

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirma();
    bool& m_lFimVoto;
    QString m_senha;
};

class msgTimer : public QDialog, public forms::ModalForm {
    Q_OBJECT
public:
    explicit msgTimer(QWidget* parent = nullptr);

    static constexpr int kTempoLimite = 15000; // ms from each activation

    QLabel* lbMsg;
    QPushButton* btnOk;
    forms::VbTimer* Timer1;

    QDialog& dialog() override { return *this; }
    forms::Question question() const override;
    void press(int index) override; // 0 OK

protected:
    bool event(QEvent* event) override;

private:
    // The label, the button and the window sized to the opener's text.
    void ajusta();
};
