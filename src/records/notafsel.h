#pragma once
// The grades window notafsel ("Fim do Projeto"): at the end of a lesson whose grade was not
// recorded without asking, the user picks who he is from the users list and where the
// grades file goes in the folder tree, sees the lesson's results, and saves (optionally
// posting the grade to the project's web address first), prints the window or closes it.
//
// mostraJanelaNotas lays the window out and gives it the project's look (nota_ parameters),
// fills its results and shows it modally.
#include "ArvorePastas.h"
#include "EstiloUsuarios.h"
#include "GerenciaUsuarios.h"
#include "ListaUsuarios.h"
#include "PostaNota.h"
#include "model/Projeto.h"
#include "platform/vb/Twips.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QPrinter;
namespace controls {
class FxLabel;
}

// The places of the window that the look changes, in twips.
struct LayoutNotas {
    bool legenda = true;       // the title bar with the caption is shown
    int alturaJanela = 5985;   // the window's outer height, its title bar included when shown
    int alturaVs = 5640;
    bool listaVisivel = true;  // DataAlu
    int topoArquivo = 3120;    // lbArq and Label7
    int topoArvore = 3375;     // trPasta
    int topoDesempenho = 3375; // lbDesempenho
    int topoErros = 3690;      // Label1 and erros
    int topoAcertos = 3945;    // Label3 and acertos
    int topoFinal = 4215;      // Label5 (final lies desvioValores lower)
    int topoMinutos = 4500;    // Label8 (lbTotMin lies desvioValores lower)
    int desvioValores = 15;
    int topoPend = 4800;       // lbPend
    int topoBotoes = 5070;     // btnPrint, btnGrava, btnOk
};

// The layout for the project's look: the designed one, the full styled one or the compact
// one without the users list, each with the title rule where it applies.
LayoutNotas layoutNotas(const LTprojeto& projeto);

// The lesson's figures that the window shows and records.
struct ResultadosLicao {
    int16_t nTotalAcertos = 0;
    int16_t nTotalErros = 0;
    float nPorcentagemAcertos = 0;
    int32_t nTotalMinutos = 0;
    bool lAvaliacaoPendente = false; // answers await the teacher's evaluation
};

// A grades file made ready in the chosen folder.
struct ArquivoNotasPreparado {
    bool pronto = false;
    QString arquivo;  // the file of this machine
    QString mensagem; // why it cannot be used, when not ready
};

// What the window needs of the player.
struct ContextoNotas {
    LTprojeto& projeto;
    CadastroUsuarios& cadastro;
    ServicosUsuarios& servicos;
    std::vector<Unidade> unidades;
    ResultadosLicao resultados;
    // The project's grades folder (grava_nota without a final "*"): its missing folders
    // created, then the folder of this machine when it is a full path that exists.
    std::function<std::optional<QString>(const QString&)> pastaProjeto;
    // A picture file that the project names, as a file of this machine.
    ArquivoImagem imagem;
    // The grades file of the user `codigo` in `pasta` (a folder of this machine ending in
    // "/"): checked when it exists, else created.
    std::function<ArquivoNotasPreparado(const QString& pasta, const QString& codigo)> preparaArquivo;
    // Records the grade in a ready file (gravaNota); false when nothing was recorded.
    std::function<bool(const QString& arquivo, const QString& codigo, float nota, int32_t acertos, int32_t erros)> grava;
    // Posts the grade to the project's web address: the reply's message, nullopt when the
    // transfer failed. Called on a thread of its own (the window waits for it, answering):
    // it must touch nothing of the GUI thread.
    std::function<std::optional<QString>(const NotaPostada&)> posta;
    // The choice of the projects to send of a file just recorded; false when it failed.
    std::function<bool(const QString& arquivo)> marcaProjetos;
    // Prints an image of the window.
    std::function<void(QWidget& janela)> imprime;
};

inline const QString kLegendaNotas = QStringLiteral("Fim do Projeto");
inline const QString kMsgNotasDigiteNomeCodigo = QStringLiteral("Antes de Salvar, digite um nome código no campo Usuário !");
inline const QString kPerguntaCodigoNaoInformado =
    QStringLiteral("Código não informado. Deseja abortar a gravação da nota ?");
inline const QString kMsgNaoCorrespondeNotas =
    QStringLiteral("Este arquivo não corresponde ao arquivo de notas. Selecione outro arquivo ou pasta");
inline const QString kMsgQuestoesPendentes = QStringLiteral("Projeto possui questões pendentes");

class notafsel : public QDialog, public forms::ModalForm {
    Q_OBJECT
public:
    // Loads the window (Form_Load): the list, the grades folder, the tree, the minutes
    // and the line on pending questions.
    explicit notafsel(ContextoNotas& contexto, QWidget* parent = nullptr);

    // Lays the window out and gives it the project's look.
    void aplicaEstilo();

    // The results of a project that records answer details: empty without answers, else
    // the counts and the grade with one decimal in the machine's number format.
    void imprimeNotaTestes();
    // The results of any other project: the counts, the grade as the platform writes a
    // number (a blank for the sign) and "%".
    void preencheResultados();

    QDialog& dialog() override { return *this; }
    forms::Question question() const override;
    void press(int index) override; // 0: Imprime, 1: Grava, 2: Ok

    void clicaGrava();
    void clicaOk();
    void clicaImprime();

    QString sPathNota;
    bool gravou() const { return m_gravou; }

    ListaUsuarios& lista() { return *m_lista; }
    ArvorePastas& arvore() { return *m_arvore; }
    AreaSelecao& vs() { return *m_vs; }
    controls::FxLabel& btnGrava() { return *m_btnGrava; }
    controls::FxLabel& btnOk() { return *m_btnOk; }
    controls::FxLabel& btnPrint() { return *m_btnPrint; }
    QLabel& acertos() { return *m_acertos; }
    QLabel& erros() { return *m_erros; }
    QLabel& final_() { return *m_final; }
    QLabel& lbTotMin() { return *m_lbTotMin; }
    QLabel& lbPend() { return *m_lbPend; }
    QLabel& Label6() { return *m_Label6; }
    const LayoutNotas& layout() const { return m_layout; }
    // The grade and counts that a save records and posts (kept as numbers, never read
    // back from the labels).
    float nota() const { return m_nota; }
    int32_t acertosGravados() const { return m_nAcertos; }
    int32_t errosGravados() const { return m_nErros; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void mensagem(const QString& texto);
    bool pergunta(const QString& texto);
    void fecha();
    void posiciona();
    void estiloDesenho();
    QRect emPixels(int left, int top, int width, int height) const;

    ContextoNotas& m_contexto;
    vb::Twips m_twips;
    LayoutNotas m_layout;
    float m_nota = 0;
    int32_t m_nAcertos = 0;
    int32_t m_nErros = 0;
    bool m_fechando = false;
    bool m_gravou = false;
    AreaSelecao* m_vs;
    QLabel* m_Label6;
    QLabel* m_label4;
    QLabel* m_label2;
    QLabel* m_lbArq;
    QLabel* m_lbDesempenho;
    QLabel* m_Label1;
    QLabel* m_erros;
    QLabel* m_Label3;
    QLabel* m_acertos;
    QLabel* m_Label5;
    QLabel* m_final;
    QLabel* m_Label8;
    QLabel* m_lbTotMin;
    QLabel* m_lbPend;
    ListaUsuarios* m_lista;
    ArvorePastas* m_arvore;
    controls::FxLabel* m_btnPrint;
    controls::FxLabel* m_btnGrava;
    controls::FxLabel* m_btnOk;
};

// Prints an image of the window on the printer: its area scaled to the page's width
// (never enlarged), texts kept as texts. False when the printer could not be written to.
bool imprimeJanelaNotas(QWidget& janela, QPrinter& impressora);

// The window's road of the end of a lesson: loads the window, gives it the project's
// look, fills its results (answer details or the counters), shows it modally; returns
// once it has closed, true when a grade was recorded.
bool mostraJanelaNotas(ContextoNotas& contexto);
