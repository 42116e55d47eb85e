#pragma once
// The player's colour dialog "Definição de cor": a palette of 48 colours and a custom colour
// set with red, green and blue bars (or typed in their boxes, applied with Enter) or taken
// from a point of a picture ("do arquivo...", the window frmArqC). The colour chosen goes
// back through the colour holder: OK stores the palette choice, or the custom colour while
// "Personalizado" is ticked; Cancel and the close button store nothing.
//
// Entry point for every window with a colour swatch: EscolheCor.
#include "common/Auxiliares.h"
#include "platform/forms/Dialogs.h"
#include "records/ArvorePastas.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace editor {

class Amostra;

// What the colour dialog and its picture window use of the player.
struct ServicosCor {
    explicit ServicosCor(forms::Dialogs& dialogs) : dialogs(&dialogs) {}
    forms::Dialogs* dialogs;
    CorEscolhida cor; // the colour holder shared with the callers
    // The picture window: the drives and folders it offers; a picture given by its web
    // address copied into the download folder (its local file, or empty with the reason in
    // `erro`); the platform's plain message box.
    std::function<std::vector<Unidade>()> unidades;
    std::function<QString(const QString& endereco, QString& erro)> baixaFigura;
    std::function<void(const QString& texto)> MsgBox;
};

// The 48 palette colours, cell = row × 8 + column, as colour Longs.
const std::array<int32_t, 48>& paletaCores();

// The frame of the colour windows: the buttons "Cancela" (0) and "OK" (1) as the modal
// service sees them; the close button acts as "Cancela".
class DialogoCancelaOk : public QDialog, public forms::ModalForm {
public:
    using QDialog::QDialog;
    virtual void btnOk_Click() = 0;
    QDialog& dialog() override { return *this; }
    forms::Question question() const override;
    void press(int index) override;

protected:
    // Whether the event is a press of Enter.
    static bool eEnter(const QEvent* evento);
};

class frmCorGer : public DialogoCancelaOk {
    Q_OBJECT
public:
    explicit frmCorGer(ServicosCor& servicos, QWidget* parent = nullptr);

    // The caller's swatch (held, never read).
    void SelecionaObjPic(QWidget* amostra) { m_amostra = amostra; }

    std::array<Amostra*, 48> picCor{};
    QWidget* Shape1;
    QCheckBox* ckPerson;
    Amostra* picCorP;
    QPushButton* btnArq;
    QScrollBar* hR;
    QScrollBar* hG;
    QScrollBar* hB;
    QLineEdit* tR;
    QLineEdit* tG;
    QLineEdit* tB;
    QPushButton* btnCancela;
    QPushButton* btnOk;

    int32_t escolhaPaleta() const { return m_paleta; }

    void picCor_Click(int i);
    void ckPerson_Click();
    // Enter in the box beside a bar.
    void caixa_Enter(QLineEdit* caixa);
    void btnArq_Click();
    void btnOk_Click() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void barraMudou(QScrollBar* barra);
    QScrollBar* barraDe(QLineEdit* caixa) const;
    QLineEdit* caixaDe(QScrollBar* barra) const;

    ServicosCor& m_s;
    QPointer<QWidget> m_amostra;
    int32_t m_paleta = 0;
};

// The protocol of every caller: -1 into the holder, the swatch handed over, the dialog shown
// modally; the holder read back. A negative value: no colour was chosen.
int32_t EscolheCor(ServicosCor& servicos, QWidget* amostra, QWidget* pai);

} // namespace editor
