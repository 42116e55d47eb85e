#pragma once
// The find and replace window of the editor's text: "Localizar" finds the next occurrence
// after the caret (from the start once the end is reached) and selects it; with replacing,
// "Substituir" replaces the selected occurrence and finds the next, "Substituir tudo"
// replaces every one. "Fechar" closes it.
#include "platform/forms/Dialogs.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace editor {

class TextoEditor;

class frmLocalizar : public QDialog, public forms::ModalForm {
    Q_OBJECT
public:
    frmLocalizar(TextoEditor& texto, bool substituir, QWidget* parent = nullptr);

    QLineEdit* txLocalizar;
    QLineEdit* txSubstituir = nullptr;
    QLabel* lbAviso;

    // Finds the next occurrence; false (with a note) when there is none.
    bool localiza();
    void substitui();
    int substituiTudo();

    QDialog& dialog() override { return *this; }
    forms::Question question() const override;
    void press(int index) override; // the buttons in order, the last one "Fechar"

private:
    TextoEditor& m_texto;
    bool m_substituir;
    QStringList m_botoes;
};

void mostraLocalizar(forms::Dialogs& dialogs, TextoEditor& texto, bool substituir);

} // namespace editor
