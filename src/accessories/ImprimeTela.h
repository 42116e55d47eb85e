#pragma once
// Printing a screen and the object context menu's two items.
//
// imprimeTela: the shown screen of the window, composed for print (every drawn kind, a
// rectangle as its outline, texts kept as texts, pictures at their resolution), goes to
// the print preview, which is shown modally; it returns when the preview is closed.
// imprimeJanela: the same picture printed at once, without the preview (the command word
// "cmd_imprimir" of a Flash movie).
//
// The object context menu (menuObjetos, its Tag the family of the object that opened it:
// "rotulo", "imagem", "imagem_efeito" or "anima"), acting on the object of that family at
// nIndiceObjAtual, on the window of the current level only:
// mnCopiaObj_Click: the object's picture (a label's caption as text) goes to the
// clipboard and "Copiado para área de transferência" is shown, also when no object index
// is set; mnImprimeObj_Click: the object alone goes to the print preview (a label as its
// size and caption). Both set the menu's Tag to "" afterwards; a failure (an index that
// no longer exists) is passed over silently, and Copiar then shows no message.
#include <QString>
#include <functional>
#include <memory>

class controle;
class rptObjeto;
struct EstadoModelo;

class Impressao {
public:
    Impressao();
    ~Impressao();
    // The one preview of the run, made at its first use.
    rptObjeto& relatorio();
    // Where the preview's print goes when no printer is set up; empty for the user's
    // choice in a file dialog.
    std::function<QString()> arquivoPdf;
    // Says a print that failed; empty for the preview's own message box.
    std::function<void(const QString&)> avisaFalha;

private:
    std::unique_ptr<rptObjeto> m_relatorio;
};

void imprimeTela(Impressao& impressao, controle& janela);
void imprimeJanela(Impressao& impressao, controle& janela);

inline const QString kMsgCopiado = QStringLiteral("Copiado para área de transferência");

void mnCopiaObj_Click(const EstadoModelo& modelo, controle& janela, const std::function<void(const QString&)>& mensagem);
void mnImprimeObj_Click(Impressao& impressao, const EstadoModelo& modelo, controle& janela);
