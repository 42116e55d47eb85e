/*
 * Builds the editor context and connects it to the places that open an editor: screen showing, the
 * function codes and the exercises. Each of these gets its hook only if it already exists, so they
 * have to be prepared before this runs. The hooks open the editor on the object whose index is
 * current when they are called.
 */
#include "app/LigaEditor.h"

#include "accessories/rptObjeto.h"
#include "app/CaixaMensagem.h"
#include "app/Inicio.h"
#include "editor/AbreEditor.h"
#include "editor/ContextoEditor.h"
#include "editor/DialogosComuns.h"
#include "records/ArvorePastas.h"

void preparaEditor(EstadoPlayer& p, ServicosInicio& servicos, std::function<QString(const QString& endereco)> baixa)
{
    // Dialogs supplied by the start are used as they are and stay the start's; otherwise
    // p.dialogosEditor owns the set made here.
    editor::DialogosComuns* comuns = servicos.dialogosComuns;
    if (!comuns) {
        // Printing without a printer goes into the PDF file the print preview's chooser names.
        p.dialogosEditor = std::make_unique<editor::DialogosReais>([&p] {
            rptObjeto& relatorio = impressaoDe(p).relatorio();
            return relatorio.escolheArquivoPdf ? relatorio.escolheArquivoPdf() : QString();
        });
        comuns = p.dialogosEditor.get();
    }
    p.editor = std::make_unique<editor::ContextoEditor>(servicos.dialogs, *comuns);
    editor::ContextoEditor& e = *p.editor;
    forms::Dialogs* dialogs = &servicos.dialogs;
    e.exibeMensagem = [&p, dialogs](const QString& titulo, const QString& texto) {
        mensagemPlayer(p, *dialogs, titulo, texto);
    };
    e.cores.MsgBox = [dialogs](const QString& texto) { MsgBox(*dialogs, texto); };
    e.cores.unidades = [&p] { return UnidadesDaMaquina(p.mapa); };
    // A picture given by its address is fetched into the run's download folder.
    e.cores.baixaFigura = [baixa = std::move(baixa)](const QString& endereco, QString& erro) {
        // An empty result signals failure: for "a.bmp" erro becomes "35761:Não foi possível obter
        // a.bmp". On success erro is left untouched.
        const QString arquivo = baixa ? baixa(endereco) : QString();
        if (arquivo.isEmpty())
            erro = QStringLiteral("35761:Não foi possível obter ") + endereco;
        return arquivo;
    };

    if (p.apresentacao)
        p.apresentacao->servicos.mostraEditorTexto = [&p] {
            // This hook receives no window, so the current one is looked up at each call, and
            // nothing opens when there is none.
            if (controle* janela = janelaAtual(p.modelo))
                editor::mostraEditorTexto(*p.editor, *janela, p.modelo.nIndiceObjAtual);
        };
    if (p.codigos)
        p.codigos->servicos.frmCfgTx = [&p](controle& janela) {
            editor::mostraEditorTexto(*p.editor, janela, p.modelo.nIndiceObjAtual);
        };
    if (p.exercicios)
        p.exercicios->servicos.frmTxDissert = [&p](controle& janela) {
            editor::mostraEditorDissertativa(*p.editor, janela, p.modelo.nIndiceObjAtual);
        };
}
