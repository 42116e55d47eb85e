#pragma once
// The places above the text boxes where the player reads a file a lesson or a user names,
// with the time and memory each took: for the fuzzer of the places that show text, pictures
// or files (bench/texts_fuzz), beside support/ProvaTextos.h.
//   EditorAbre     the editor opening a screen's text: the file read into the screen's box
//                  beforehand (the screen's work, not measured here), then the box's
//                  document taken into the editor through its own format;
//   EditorInsere   the editor's Inserir › Texto of the file;
//   FiguraTela     a picture box of 150 × 150 pixels of a screen, through the pictures' cache;
//   FiguraEditor   the editor's Inserir › Imagem of the file;
//   Carimbo        the stamp window's list: the file clicked, its picture previewed.
#include "drawing/frmDesenho.h"
#include "drawing/frmImgDesenha.h"
#include "editor/TextoEditor.h"
#include "editor/frmCorGer.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/TextoRico.h"
#include "platform/forms/Dialogs.h"
#include "support/Medida.h"
#include "support/ProvaTextos.h"

#include <QFileInfo>

namespace provalugares {

enum class Lugar { EditorAbre, EditorInsere, FiguraTela, FiguraEditor, Carimbo };

inline const char* nomeLugar(Lugar l)
{
    switch (l) {
    case Lugar::EditorAbre:
        return "editor's open";
    case Lugar::EditorInsere:
        return "editor's insert text";
    case Lugar::FiguraTela:
        return "screen picture";
    case Lugar::FiguraEditor:
        return "editor's insert picture";
    case Lugar::Carimbo:
        return "stamp window";
    }
    return "?";
}

inline bool lugarDeFigura(Lugar l) { return l == Lugar::FiguraTela || l == Lugar::FiguraEditor || l == Lugar::Carimbo; }

// The drawing window the stamp window belongs to, with the services it needs to list and
// preview a folder's pictures (its messages are counted, not shown).
struct Desenho {
    forms::ScriptedDialogs dialogs;
    editor::ServicosCor cores{dialogs};
    desenho::ServicosDesenho servicos;
    int mensagens = 0;
    std::unique_ptr<desenho::frmDesenho> janela;

    Desenho()
    {
        servicos.dialogs = &dialogs;
        servicos.cores = &cores;
        servicos.mensagem = [this](const QString&) { ++mensagens; };
        servicos.pergunta = [](const QString&) { return false; };
        servicos.unidades = [] { return std::vector<Unidade>{}; };
        servicos.tamanhoTela = [] { return QSize(400, 300); };
        servicos.imprime = [](const QImage&) {};
        servicos.baixaFigura = [](const QString&) { return QString(); };
        janela = std::make_unique<desenho::frmDesenho>(servicos);
    }
};

// Reads the file `arquivo` at `lugar`; a text is read in `formato` (2, 4 or 5).
inline provatextos::Resultado prova(const QString& arquivo, int formato, Lugar lugar, Desenho& desenho)
{
    provatextos::Resultado r;
    // The editor opens a box its screen already shows: the box's reading happened when the
    // screen showed (measured at a screen text); opening the editor takes the box's text.
    controls::TextoRico caixa;
    if (lugar == Lugar::EditorAbre) {
        caixa.resize(400, 300);
        (void)caixa.Load(arquivo, formato);
    }
    const qint64 cpu0 = provatextos::cpuMs();
    const Medida medida;
    switch (lugar) {
    case Lugar::EditorAbre: {
        editor::TextoEditor editor;
        editor.resize(600, 400);
        editor.show();
        (void)editor.carrega(caixa.SaveToMemory(controls::formatoProprio), controls::formatoProprio);
        (void)editor.grab();
        break;
    }
    case Lugar::EditorInsere: {
        editor::TextoEditor editor;
        editor.resize(600, 400);
        editor.show();
        (void)editor.insereArquivo(arquivo, formato);
        (void)editor.grab();
        break;
    }
    case Lugar::FiguraTela: {
        controls::CacheFiguras::instancia().esvazia();
        (void)controls::CacheFiguras::instancia().figura(arquivo, QSize(150, 150), controls::Encaixe::Esticada);
        controls::CacheFiguras::instancia().esvazia();
        break;
    }
    case Lugar::FiguraEditor: {
        editor::TextoEditor editor;
        editor.resize(600, 400);
        editor.show();
        (void)editor.insereImagem(arquivo);
        (void)editor.grab();
        break;
    }
    case Lugar::Carimbo: {
        desenho::frmImgDesenha carimbo(*desenho.janela);
        carimbo.mostraPasta(QFileInfo(arquivo).path());
        carimbo.File1_Click(QFileInfo(arquivo).fileName());
        carimbo.show();
        (void)carimbo.grab();
        break;
    }
    }
    r.ms = medida.ms();
    r.picoMb = medida.picoMb();
    r.cpuMs = provatextos::cpuMs() - cpu0;
    return r;
}

} // namespace provalugares
