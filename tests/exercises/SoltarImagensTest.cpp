// Doing the picture and many-to-one drag-and-drop: drops judged right or wrong, counted,
// recorded in the register, pasted or refused; the counts on the counting targets; the
// drags started from the sources and the drops that reach the targets.
#include "presentation/ArrastarImagensFixture.h"

#include "evaluation/ContextoRegistro.h"
#include "exercises/ArrastarTexto.h"
#include "exercises/ArrastoImagens.h"
#include "exercises/Arrasto.h"
#include "exercises/ContextoExercicios.h"
#include "exercises/FimExercicios.h"
#include "exercises/SoltarImagens.h"
#include "exercises/SoltarN.h"
#include "model/TiposObjeto.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Tag.h"
#include "presentation/MostraArrastarImagens.h"
#include "support/ProjetoFixture.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// The window with both exercises, the exercises' context over it and the real register of
// a project database; the services note what they are asked.
struct Arrastos : ArrastarImagensJanela {
    // The order of these members matters: the database is opened from projeto, the register refers
    // to the database, and ex is given the register. Destruction runs the other way round, so
    // nothing outlives what it refers to.
    ProjetoFixture projeto;
    std::unique_ptr<db::Database> banco = projeto.openProject();
    ContextoRegistro registroExe{modelo, *banco, mapa, inicio};
    ContextoExercicios ex{modelo, execucao};
    // The context holds the address of this flag, so a test can change it after construction and
    // the next drop sees the new value.
    bool contaErros = true;
    QStringList feitos;

    Arrastos()
    {
        ex.mapa = &mapa;
        ex.registro = &registroExe;
        ex.lContaErros = &contaErros;
        // The services keep this pointer and the context keeps the addresses of members, so a
        // fixture must stay where it was built and not be copied or moved.
        auto anota = [this](const QString& s) { feitos << s; };
        auto& s = ex.servicos;
        s.exibeMensagem = [anota](const QString& titulo, const QString& texto) { anota("msg " + titulo + "|" + texto); };
        s.TocaMp3Obj = [anota](const QString& f) { anota("TocaMp3Obj " + f); };
        s.TocaTegoObj = [anota](const QString& f) { anota("TocaTegoObj " + f); };
        s.ParaMp3Obj = [anota] { anota("ParaMp3Obj"); };
        s.ParaTegoObj = [anota] { anota("ParaTegoObj"); };
        s.Beep = [anota] { anota("Beep"); };
        // The note joins name, prefix and index, and the empty result stands for a fetch that
        // brought no file.
        s.ObtemArquivoWeb = [anota](const QString& nome, const QString& prefixo, int32_t indice) {
            anota(QString("web %1 %2%3").arg(nome, prefixo).arg(indice));
            return QString();
        };
        // Connects the window's controls to the handlers. The tests that send real Qt events
        // depend on it, while those that call a handler directly do not.
        ligaArrastarImagens(ex, *janela);
        // A fixed size and a white ground give the pixel checks on the body known positions and a
        // known colour to compare with.
        janela->picCorpo->resize(800, 600);
        janela->picCorpo->setBackColor(Qt::white);
        // The end of the screen is observed through this text: it is noted as a message, which
        // mensagens() counts.
        tela().mensagem_fim_exercicios = QStringLiteral("Muito bem!");
    }

    // The answers recorded on the shown screen: kind, index, target, item, verdict.
    QStringList registrados() const
    {
        // Each row reads as piece>target: "10 2>1 item 0 certo 0 pend 0" is picture piece 2
        // dropped on target 1 and judged wrong.
        QStringList r;
        for (const auto& e : *modelo.objExeTelaAtual->ColExeObjetos)
            r << QString("%1 %2>%3 item %4 certo %5 pend %6")
                     .arg(e->tipoobj)
                     .arg(e->indice)
                     .arg(e->indice_soltar)
                     .arg(e->indice_obj)
                     .arg(e->certoerrado)
                     .arg(e->pendente_arrl);
        return r;
    }

    // Counts message boxes only; sounds, beeps and fetches are noted under other prefixes.
    int mensagens() const { return feitos.filter("msg ").size(); }
};

// The learner presses the left button on a source and moves it by more than the drag
// distance.
void pressionaEMove(QWidget* w)
{
    // The press has to come first, since it gives the point from which the following move is
    // measured.
    QMouseEvent aperta(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &aperta);
    // Two pixels beyond the threshold: with a drag distance of 10 the pointer goes from x 5 to x
    // 17, a move of 12.
    const QPointF longe(5 + QApplication::startDragDistance() + 2, 5);
    // A move changes no button, hence NoButton, but the held buttons must still include the left
    // one for it to count as dragging.
    QMouseEvent move(QEvent::MouseMove, longe, w->mapToGlobal(longe), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

} // namespace

// A picture is right when its index equals the target's, here 1 on 1. The test follows the whole
// chain of a right drop: source hidden, picture on the target and the body, sound, then the end
// message.
TEST(SoltarImagem, TheRightPictureIsTakenStampedAndSoundedAndEndsTheScreenOnce)
{
    Arrastos t;
    t.estado(1, 1, 1);
    t.figura("azul.png", Qt::blue);
    t.par("azul.png", {});
    t.modelo.atual.colSoltarImagens->Item(1)->som = QStringLiteral("sino.wav");
    t.mostra(TipoObj::arrastar_imagem, 1);
    controle& j = *t.janela;

    soltar_imagem_DragDrop(t.ex, j, 1, "arrastar_imagem", 1);
    EXPECT_FALSE(t.visivel(j.arrastar_imagem[1]));
    // The OR sets the alpha bits, so only the colour is compared, whatever alpha the image format
    // stores.
    EXPECT_EQ(j.soltar_imagem[1]->picture().pixel(0, 0) | 0xFF000000u, QColor(Qt::blue).rgb());
    // The body's picture keeps the target's new look where the target lies.
    EXPECT_EQ(j.picCorpo->picture().pixel(140, 240) | 0xFF000000u, QColor(Qt::blue).rgb());
    // A point outside the target stays white, which shows that the stamp covers the target's area
    // and not the whole body.
    EXPECT_EQ(j.picCorpo->picture().pixel(20, 20) | 0xFF000000u, QColor(Qt::white).rgb());
    // The order matters: the other player is stopped before the .wav starts, and the end message
    // comes after the sound.
    EXPECT_EQ(t.feitos, (QStringList{"ParaMp3Obj", "TocaTegoObj sino.wav", "msg Lumitrovo - Apresentação|Muito bem!"}));
    EXPECT_EQ(j.mnusom->caption(), "Silêncio");
    // Only errors leave a row here, so an empty register after a right drop is the expected state.
    EXPECT_TRUE(t.registrados().isEmpty()); // a right drop records nothing
    EXPECT_EQ(t.modelo.nErrosArrastar, 0);

    // The end message is said once per load of the screen.
    verificaFimExercicios(t.ex, j);
    // The drop has already said the end message, so this further check must leave the count at 1.
    EXPECT_EQ(t.mensagens(), 1);
}

// Runs the same wrong drop, piece 2 on target 1, under three settings. The beep and the refused
// piece are common to all; the counters and the register row depend on the settings.
TEST(SoltarImagem, AWrongPictureIsRefusedCountedAndRecordedAsTheProjectAsks)
{
    struct Caso {
        const char* nome;
        uint8_t grava;
        bool conta;
        int erros;
        QStringList registros;
    };
    // The columns are name, whether details are recorded, whether errors count, errors expected
    // and rows expected. The last case keeps recording on, yet expects no row, since an error that
    // is not counted is not recorded either.
    const Caso casos[] = {
        {"counted and recorded", 1, true, 1, {"10 2>1 item 0 certo 0 pend 0"}},
        {"counted, details not kept", 0, true, 1, {}},
        {"errors not counted: only the beep", 1, false, 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new fixture for each case starts the counters, notes and register empty, so the
        // expected numbers are absolute.
        Arrastos t;
        t.estado(c.grava, 1, 1);
        t.contaErros = c.conta;
        t.par({}, {});
        t.par({}, {});
        t.mostra(TipoObj::arrastar_imagem, 1);
        t.mostra(TipoObj::arrastar_imagem, 2);
        soltar_imagem_DragDrop(t.ex, *t.janela, 1, "arrastar_imagem", 2);
        EXPECT_EQ(t.feitos, QStringList{"Beep"});
        EXPECT_TRUE(t.visivel(t.janela->arrastar_imagem[2]));
        // One wrong drop raises both the count of drag errors and the screen's total, so the two
        // must agree.
        EXPECT_EQ(t.modelo.nErrosArrastar, c.erros);
        EXPECT_EQ(t.modelo.nErrosTela, c.erros);
        EXPECT_EQ(t.registrados(), c.registros);
    }
}

TEST(SoltarImagem, ATargetThatTakesWrongPicturesIsMarkedAndStillTakesTheRightOne)
{
    Arrastos t;
    t.estado(1, 1, 1);
    t.figura("azul.png", Qt::blue);
    t.figura("verde.png", Qt::green);
    // The last argument lets target 1 take wrong pictures; the second pair keeps the default and
    // refuses them.
    t.par("azul.png", {}, 0, 1);
    t.par("verde.png", {});
    t.mostra(TipoObj::arrastar_imagem, 1);
    t.mostra(TipoObj::arrastar_imagem, 2);
    controle& j = *t.janela;

    // Piece 2 does not belong to target 1, but it is taken: the source disappears, the target
    // turns green and pendente becomes 1, with no beep and no error.
    soltar_imagem_DragDrop(t.ex, j, 1, "arrastar_imagem", 2);
    EXPECT_TRUE(t.feitos.isEmpty()); // silent
    EXPECT_EQ(t.modelo.atual.colSoltarImagens->Item(1)->pendente, 1);
    EXPECT_FALSE(t.visivel(j.arrastar_imagem[2]));
    EXPECT_EQ(j.soltar_imagem[1]->picture().pixel(0, 0) | 0xFF000000u, QColor(Qt::green).rgb());
    EXPECT_EQ(t.modelo.nErrosArrastar, 0);

    // The right picture replaces the wrong one on the target, but does not clear the mark left by
    // the earlier drop.
    soltar_imagem_DragDrop(t.ex, j, 1, "arrastar_imagem", 1);
    EXPECT_EQ(j.soltar_imagem[1]->picture().pixel(0, 0) | 0xFF000000u, QColor(Qt::blue).rgb());
    EXPECT_EQ(t.modelo.atual.colSoltarImagens->Item(1)->pendente, 1);
    EXPECT_EQ(t.mensagens(), 1); // both sources gone: the screen is done
}

// The handler has to check the family of the piece as well as its index: index 1 fits target 1 in
// each of these calls, yet none may take the picture, make a sound or count an error.
TEST(SoltarImagem, OtherPiecesAndOtherLevelsAreIgnored)
{
    Arrastos t;
    t.par({}, {});
    t.mostra(TipoObj::arrastar_imagem, 1);
    soltar_imagem_DragDrop(t.ex, *t.janela, 1, "arrastar_n", 1);
    soltar_imagem_DragDrop(t.ex, *t.janela, 1, "arrastar", 1);
    // The window's level now differs from the model's current one, so even the right picture is
    // ignored, and so is a click on the target.
    t.janela->nNivelJanela = 1; // no longer the current level
    soltar_imagem_DragDrop(t.ex, *t.janela, 1, "arrastar_imagem", 1);
    soltar_imagem_Click(t.ex, *t.janela, 1);
    EXPECT_TRUE(t.visivel(t.janela->arrastar_imagem[1]));
    EXPECT_TRUE(t.feitos.isEmpty());
}

TEST(SoltarImagem, AClickShowsTheHintElsePlaysTheSound)
{
    Arrastos t;
    t.par({}, {});
    t.par({}, {});
    t.par({}, {});
    auto& alvos = *t.modelo.atual.colSoltarImagens;
    // Target 1 has both a hint and a sound, to show that the hint wins; target 2 has only a sound
    // and target 3 has neither.
    alvos.Item(1)->dica = QStringLiteral("<b>a dica</b>");
    alvos.Item(1)->som = QStringLiteral("x.mp3");
    alvos.Item(2)->som = QStringLiteral("y.mp3");
    for (int16_t n = 1; n <= 3; ++n)
        t.mostra(TipoObj::arrastar_imagem, n);
    for (int16_t n = 1; n <= 3; ++n)
        soltar_imagem_Click(t.ex, *t.janela, n);
    // The hint's markup arrives as written. For the .mp3 the other player is stopped first, the
    // mirror image of the .wav case, and target 3 adds nothing.
    EXPECT_EQ(t.feitos, (QStringList{"msg Lumitrovo - Apresentação|<b>a dica</b>", "ParaTegoObj", "TocaMp3Obj y.mp3"}));
    // The pointing hand over a target with a hint or a sound only.
    soltar_imagem_MouseMove(t.ex, *t.janela, 2);
    // Target 3 has neither a hint nor a sound, so it ends with the arrow.
    soltar_imagem_MouseMove(t.ex, *t.janela, 3);
    EXPECT_EQ(t.janela->soltar_imagem[2]->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(t.janela->soltar_imagem[3]->cursor().shape(), Qt::ArrowCursor);
}

// The pointer over a picture or counting target that has no descriptor: the default one,
// the moving label hidden, the move handled without a failure reaching the event loop.
TEST(SoltarImagem, TheMouseOverATargetWithoutADescriptorKeepsTheDefaultPointer)
{
    Arrastos t;
    t.estado(1, 1, 1);
    t.par({}, {});
    t.alvoN();
    controle& j = *t.janela;
    // Index 5 is loaded as a control only: one picture pair and one counting target were added, so
    // no descriptor answers to it.
    const std::pair<const char*, QWidget*> alvos[] = {{"picture target", j.soltar_imagem.Load(5)},
                                                      {"counting target", j.soltar_n.Load(5)}};
    for (const auto& [nome, alvo] : alvos) {
        SCOPED_TRACE(nome);
        // The hand and the visible label are the opposite of what is expected, so the checks pass
        // only if the move really resets both.
        alvo->setCursor(Qt::PointingHandCursor);
        j.rotulo_movel->show();
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), alvo->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // Qt does not support exceptions that leave an event handler, so a missing descriptor has
        // to be dealt with inside the handler.
        EXPECT_NO_THROW(QApplication::sendEvent(alvo, &move));
        EXPECT_EQ(alvo->cursor().shape(), Qt::ArrowCursor);
        EXPECT_FALSE(j.rotulo_movel->isVisibleTo(&j));
    }
}

// On a composition target the picture becomes a further layer instead of replacing the target's
// own. The layer count therefore tells a refusal, where it stays 1, from a drop that was taken,
// where it becomes 2.
TEST(SoltarImagem, ACompositionTargetComposesTheDropOrRefusesIt)
{
    Arrastos t;
    t.estado(1, 1, 1);
    t.tela().imagem->arquivo.clear();
    t.figura("azul.png", Qt::blue);
    t.par("azul.png", {});
    t.par("http://escola/verde.png", {});
    t.modelo.atual.colSoltarImagens->Item(1)->som = QStringLiteral("ok.wav");
    t.mostra(TipoObj::arrastar_imagem, 1);
    t.mostra(TipoObj::arrastar_imagem, 2);
    // Runs once both pairs have been added and shown, because it prepares the imgSol controls from
    // them.
    preparaSoltarImagem(t.ctx);
    controle& j = *t.janela;

    // Refused like a wrong drop on a plain target: a beep, a register row and no new layer.
    imgSol_DragDrop(t.ex, j, 1, "arrastar_imagem", 2);
    EXPECT_EQ(t.feitos.last(), "Beep");
    EXPECT_EQ(t.registrados(), QStringList{"10 2>1 item 0 certo 0 pend 0"});
    EXPECT_EQ(j.imgSol[1]->LayersCount(), 1);

    imgSol_DragDrop(t.ex, j, 1, "arrastar_imagem", 1);
    EXPECT_EQ(j.imgSol[1]->LayersCount(), 2);
    EXPECT_EQ(j.imgSol[1]->imagemComposta().pixel(40, 40) | 0xFF000000u, QColor(Qt::blue).rgb());
    EXPECT_FALSE(t.visivel(j.arrastar_imagem[1]));
    EXPECT_TRUE(t.feitos.contains("TocaTegoObj ok.wav"));

    // A remote picture is fetched under the target's own index.
    t.modelo.atual.colSoltarImagens->Item(2)->colar_errado = 1;
    // Target 2 now takes wrong pictures, so piece 1 passes without an error. The notes are cleared
    // afterwards to leave only those of the next drop.
    imgSol_DragDrop(t.ex, j, 2, "arrastar_imagem", 1);
    t.feitos.clear();
    imgSol_DragDrop(t.ex, j, 2, "arrastar_imagem", 2);
    // The note ends in "Sol2", the prefix followed by the target's index. The fetch returned an
    // empty name, yet the piece counts as placed and the screen ends.
    EXPECT_EQ(t.feitos, QStringList({"web http://escola/verde.png Sol2", "msg Lumitrovo - Apresentação|Muito bem!"}));
}

TEST(SoltarN, RightPiecesAreCountedAndShownAsTotalWrongOnesRefused)
{
    Arrastos t;
    t.estado(1, 1, 1);
    // The reference is read after another target is added and several drops are made, so the
    // descriptor must keep its address while the collection grows.
    LTsoltar_n& alvo = t.alvoN();
    t.alvoN();
    // The first argument is the target a piece belongs to, the second its item: pieces 1 to 3
    // carry items 11 to 13 for target 1, and piece 4 carries item 20 for target 2.
    for (int16_t k = 1; k <= 3; ++k)
        t.pecaN(1, static_cast<int16_t>(10 + k));
    t.pecaN(2, 20);
    t.mostra(TipoObj::arrastar_n, 1);
    t.mostra(TipoObj::arrastar_n, 2);
    controle& j = *t.janela;

    for (int16_t k = 1; k <= 3; ++k)
        soltar_n_DragDrop(t.ex, j, 1, "arrastar_n", k);
    // Piece 4 belongs to target 2, so target 1 refuses it and its total stays at 3.
    soltar_n_DragDrop(t.ex, j, 1, "arrastar_n", 4);
    EXPECT_EQ(alvo.total, 3);
    EXPECT_TRUE(t.visivel(j.arrastar_n[4]));
    EXPECT_EQ(t.feitos, QStringList{"Beep"});
    EXPECT_EQ(t.modelo.nErrosArrastarN, 1);
    EXPECT_EQ(t.modelo.nErrosTela, 1);
    // Unlike a picture row, a row of this kind also carries the item: piece 4 on target 1, item
    // 20, wrong.
    EXPECT_EQ(t.registrados(), QStringList{"23 4>1 item 20 certo 0 pend 0"});

    soltar_n_MouseMove(t.ex, j, 1);
    EXPECT_TRUE(j.rotulo_movel->isVisibleTo(&j));
    EXPECT_EQ(j.rotulo_movel->caption(), "Total = 3");
    EXPECT_GT(j.rotulo_movel->y(), j.soltar_n[1]->geometry().bottom()); // below the target

    // The last piece on its own target ends the screen's exercises.
    soltar_n_DragDrop(t.ex, j, 2, "arrastar_n", 4);
    EXPECT_EQ(t.mensagens(), 1);
}

TEST(SoltarN, DistractorsAreWrongEverywhereAndTakenSilentlyWhereWrongPiecesAreTaken)
{
    Arrastos t;
    t.estado(1, 1, 1);
    LTsoltar_n& recusa = t.alvoN();
    // The zero switches off the display of the total, and the final 1 makes the target take wrong
    // pieces.
    LTsoltar_n& aceita = t.alvoN({}, 0, 1);
    // The third argument makes this piece a distractor: it names target 1, but is right nowhere.
    LTarrastar_n& orfa = t.pecaN(1, 1, 1);
    t.pecaN(1, 2);
    t.mostra(TipoObj::arrastar_n, 1);
    t.mostra(TipoObj::arrastar_n, 2);
    controle& j = *t.janela;

    // Target 1 is the one the piece names, so only the distractor flag can make this drop wrong.
    soltar_n_DragDrop(t.ex, j, 1, "arrastar_n", 1);
    EXPECT_EQ(t.feitos, QStringList{"Beep"});
    EXPECT_TRUE(t.visivel(j.arrastar_n[1]));
    EXPECT_EQ(recusa.total, 0);

    soltar_n_DragDrop(t.ex, j, 2, "arrastar_n", 1);
    EXPECT_FALSE(t.visivel(j.arrastar_n[1]));
    // Here the mark goes on the piece, whereas a picture drop marks the target. The total stays 0
    // because only right pieces are counted.
    EXPECT_EQ(orfa.pendente, 1);
    EXPECT_EQ(aceita.total, 0);
    EXPECT_EQ(t.feitos, QStringList{"Beep"});
    // Still the single error of the refused drop: taking the distractor on target 2 adds none.
    EXPECT_EQ(t.modelo.nErrosArrastarN, 1);

    // A target that does not count shows no total under the mouse.
    soltar_n_MouseMove(t.ex, j, 2);
    EXPECT_FALSE(j.rotulo_movel->isVisibleTo(&j));
}

TEST(SoltarN, ARightPieceShowsItsDropPictureOnTheTarget)
{
    Arrastos t;
    const QString bmp = t.figura("fruta.bmp", Qt::red);
    // The two files differ in the case of their extension, which decides below how the picture
    // reaches the target.
    const QString BMP = t.figura("FRUTA2.BMP", Qt::green);
    t.alvoN();
    t.pecaN(1, 1, 0, {}, bmp);
    t.pecaN(1, 2, 0, {}, BMP);
    t.pecaN(1, 3);
    t.mostra(TipoObj::arrastar_n, 1);
    controle& j = *t.janela;
    controls::FxImage& alvo = *j.soltar_n[1];
    // Kept before any drop, to prove that a piece without a drop picture leaves the target as it
    // was. That piece is dropped first, since the others change the picture.
    const QImage marcador = alvo.picture();

    soltar_n_DragDrop(t.ex, j, 1, "arrastar_n", 3); // no drop picture: unchanged
    EXPECT_EQ(alvo.picture(), marcador);
    soltar_n_DragDrop(t.ex, j, 1, "arrastar_n", 1);
    // With a .bmp in small letters the target shows the picture but keeps no file name; with .BMP
    // in capitals it also holds the path.
    EXPECT_TRUE(alvo.fileName().isEmpty());
    EXPECT_EQ(alvo.picture().pixel(0, 0) | 0xFF000000u, QColor(Qt::red).rgb());
    soltar_n_DragDrop(t.ex, j, 1, "arrastar_n", 2);
    EXPECT_EQ(alvo.fileName(), BMP);
    EXPECT_EQ(alvo.picture().pixel(0, 0) | 0xFF000000u, QColor(Qt::green).rgb());
}

TEST(ArrastoImagens, ASourceDragsWhenPressedAndMovedUnlessItIsClickToSelect)
{
    Arrastos t;
    t.par({}, {}, 0);
    // The third argument makes this source click-to-select, so pressing and moving it must not
    // start a drag.
    t.par({}, {}, 1);
    t.mostra(TipoObj::arrastar_imagem, 1);
    t.mostra(TipoObj::arrastar_imagem, 2);
    controle& j = *t.janela;
    QStringList arrastos;
    // Takes the place of running the drag, which would otherwise wait for a real pointer. It reads
    // the origin back from the mime data, so the list shows which piece each drag carries.
    t.ex.executaArrasto = [&](QDrag& d) {
        const std::optional<OrigemArrasto> origem = origemArrasto(d.mimeData(), j);
        arrastos << (origem ? QString("%1 %2").arg(origem->familia).arg(origem->indice) : QString("?"));
        return Qt::IgnoreAction;
    };
    pressionaEMove(j.arrastar_imagem[1]);
    pressionaEMove(j.arrastar_imagem[2]);
    EXPECT_EQ(arrastos, QStringList{"arrastar_imagem 1"});

    // The click-to-drag timer starts the drag of a click-to-select source itself; an
    // element that is not loaded drags nothing.
    armaArrastoClique(t.ex, j, "arrastar_imagem", 2);
    timerArr_Timer(t.ex, j);
    // The timer reads the family from its tag and the index from nIndiceArrastar. Setting them by
    // hand points it at index 7, which is not loaded, and the list must not grow.
    forms::setTag(j.timerArr, "arrastar_imagem");
    j.nIndiceArrastar = 7;
    timerArr_Timer(t.ex, j);
    EXPECT_EQ(arrastos, (QStringList{"arrastar_imagem 1", "arrastar_imagem 2"}));
}

TEST(ArrastoImagens, ADropEventOnATargetReachesItsHandler)
{
    Arrastos t;
    t.estado(1, 1, 1);
    t.figura("azul.png", Qt::blue);
    t.par("azul.png", {});
    t.alvoN();
    t.pecaN(1, 1);
    t.mostra(TipoObj::arrastar_imagem, 1);
    t.mostra(TipoObj::arrastar_n, 1);
    controle& j = *t.janela;

    // Sends the enter and then the drop, even when the enter was refused, so the drop handler has
    // to reject foreign data by itself. Returns whether the enter was accepted.
    const auto solta = [](QWidget* alvo, QMimeData* dados) {
        QDragEnterEvent entra(QPoint(3, 3), Qt::MoveAction, dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(alvo, &entra);
        const bool aceito = entra.isAccepted();
        QDropEvent cai(QPointF(3, 3), Qt::MoveAction, dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(alvo, &cai);
        // The events do not own the mime data, and sendEvent has finished with them on return, so
        // the data passed in is released here.
        delete dados;
        return aceito;
    };
    // Plain text that spells out a piece is not a piece: the target must know the data by what
    // dadosArrasto puts in it.
    auto* texto = new QMimeData;
    texto->setText("arrastar_imagem 1");
    EXPECT_FALSE(solta(j.soltar_imagem[1], texto));
    EXPECT_TRUE(t.visivel(j.arrastar_imagem[1]));

    EXPECT_TRUE(solta(j.soltar_imagem[1], dadosArrasto(j, "arrastar_imagem", 1)));
    EXPECT_FALSE(t.visivel(j.arrastar_imagem[1]));
    solta(j.soltar_n[1], dadosArrasto(j, "arrastar_n", 1));
    EXPECT_EQ(t.modelo.atual.colSoltarN->Item(1)->total, 1);
    // Two pieces were placed through events, but the end message comes once, after the last of
    // them.
    EXPECT_EQ(t.mensagens(), 1);
}

TEST(ArrastoImagens, APieceOfAnotherWindowIsRefusedByEveryPictureTarget)
{
    // The parent shows a pair and a counting target; a child screen's window, now the
    // current one, shows the same kinds of targets.
    Arrastos t;
    t.par({}, {});
    t.alvoN();
    t.pecaN(1, 1);
    t.mostra(TipoObj::arrastar_imagem, 1);
    t.mostra(TipoObj::arrastar_n, 1);
    controle& pai = *t.janela;
    // The child shares the model with the parent, so family and index alone cannot tell their
    // pieces apart: both windows can have a piece 1.
    controle filha(t.modelo, t.execucao, ControleServicos{}, OpcoesControle{});
    ligaArrastarImagens(t.ex, filha);
    filha.setPosiControle(vb::Value(int16_t(1)));
    t.modelo.nNivelAtual = 1;
    QWidget* alvos[] = {filha.soltar_imagem.Load(1), filha.soltar_n.Load(1), filha.imgSol.Load(1)};

    QStringList soltos;
    // Runs while the parent's source is being dragged, and offers its data to each target of the
    // child in turn.
    t.ex.executaArrasto = [&](QDrag& d) {
        for (QWidget* alvo : alvos) {
            QDragEnterEvent entra(QPoint(3, 3), Qt::MoveAction, d.mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(alvo, &entra);
            QDropEvent cai(QPointF(3, 3), Qt::MoveAction, d.mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(alvo, &cai);
            // Accepting either the enter or the drop counts as taking the piece, and the target's
            // name is kept for the failure text.
            if (entra.isAccepted() || cai.isAccepted())
                soltos << alvo->objectName();
        }
        return Qt::IgnoreAction;
    };
    pressionaEMove(pai.arrastar_imagem[1]);
    pressionaEMove(pai.arrastar_n[1]);
    EXPECT_TRUE(soltos.isEmpty()) << soltos.join(", ").toStdString();
    EXPECT_TRUE(t.visivel(pai.arrastar_imagem[1]));
    EXPECT_TRUE(t.visivel(pai.arrastar_n[1]));
    EXPECT_EQ(t.modelo.atual.colSoltarN->Item(1)->total, 0);
    // Neither counter goes below zero, so a sum of 0 means that both are 0: a foreign piece is
    // ignored, not judged as an error.
    EXPECT_EQ(t.modelo.nErrosArrastar + t.modelo.nErrosArrastarN, 0);
    EXPECT_TRUE(t.feitos.isEmpty()) << t.feitos.join(", ").toStdString();

    // The child's own piece is taken by its target.
    std::unique_ptr<QMimeData> propria(dadosArrasto(filha, "arrastar_n", 1));
    // The event only borrows the data, which propria frees at the end of the test.
    QDragEnterEvent entra(QPoint(3, 3), Qt::MoveAction, propria.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(filha.soltar_n[1], &entra);
    // The counterpart of the refusals above: the same kind of piece is accepted when it comes from
    // the target's own window, so it is the window that decides.
    EXPECT_TRUE(entra.isAccepted());
}
