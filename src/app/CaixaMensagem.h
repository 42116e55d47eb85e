#pragma once
// The plain message box of the platform: a text, the application's title and one OK
// button, shown modally through the Dialogs service.
#include "platform/forms/Dialogs.h"

#include <QMessageBox>
#include <QString>

inline const QString kTituloAplicacao = QStringLiteral("Lumitrovo");

class CaixaMensagem : public forms::ModalForm {
public:
    CaixaMensagem(const QString& titulo, const QString& texto);

    QDialog& dialog() override { return m_caixa; }
    forms::Question question() const override;
    void press(int index) override;

private:
    QMessageBox m_caixa;
};

// Shows the text in the plain message box with the application's title and returns once
// it has been closed.
void MsgBox(forms::Dialogs& dialogs, const QString& texto);
