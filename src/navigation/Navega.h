#pragma once
// The keyword search from a search box and its results window "Navegação".
//
// BuscaPalavraDig(n) searches the project's reachable screens for the text of box n with
// the options of the screen's search object n, and jumps to the first screen found as a
// hyperlink. When the search object asks for it, the results window then shows the hit
// (the word, the field it was found in and that field's text or document) and stays open,
// modal, while the user steps along the hits:
//   - "Próximo": the next hit further down the list, jumped to as one more link;
//   - "Anterior": back to the previous hit (one link step back, reloaded without the
//     check of the screen's exercises);
//   - "Origem": back to the screen on which the search began;
//   - "OK": keeps the screen shown; the hits visited collapse into one link step.
// A jump the check of the shown screen's exercises refuses opens no window and leaves the
// navigation mode as it was. A search asked for while another is being carried out (a
// movie's command during the search or its results window) is ignored.
#include "platform/forms/Dialogs.h"

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QPushButton;
class controle;
class BuscaTelas;
struct AchadoBusca;
struct ContextoNavegacao;
namespace controls { class TextoRico; }

inline const QString kMsgNaoEncontrado = QStringLiteral("Não encontrado !");

class Navega : public QDialog, public forms::ModalForm {
public:
    Navega(ContextoNavegacao& c, BuscaTelas& busca, QWidget* parent = nullptr);

    int32_t nLinkAtual = 0;  // the link stack's depth at the first hit
    int16_t nIndexAtual = 0; // the search box whose search is shown

    QLabel* busca;
    QLabel* campo;
    controls::TextoRico* txConteudo;
    QPushButton* anterior;
    QPushButton* proximo;
    QPushButton* origem;
    QPushButton* ok;

    // Shows a hit: the title, the word, the field and its text or document.
    void mostra(const AchadoBusca& achado);

    void proximo_Click();
    void anterior_Click();
    void origem_Click();
    void ok_Click();

    QDialog& dialog() override { return *this; }
    // The box scrolls to the word found once the window shows.
    void showEvent(QShowEvent* e) override;
    forms::Question question() const override;
    void press(int index) override;

private:
    void recarregaTopo(int32_t profundidade);
    void mostraConteudo();
    ContextoNavegacao& m_c;
    BuscaTelas& m_busca;
    QString sTelaOrigem;
};

// The search from box n of the window (Enter in the box, function code 400, "cmd_busca").
void BuscaPalavraDig(ContextoNavegacao& c, BuscaTelas& busca, controle& janela, int16_t n);
