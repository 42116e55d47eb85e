#pragma once
// A text document read and laid out where the player reads its texts, with the time and
// memory it took: for the fuzzer of the text readers (bench/texts_fuzz) and its short
// seeded run in the suite.
//   Tela        a screen text: a shown box of 400 × 300 pixels, laid out whole and painted;
//   Alternativa an exam-style alternative: a box of 150 pixels, read as the control's own
//               format (RTF, HTML or plain text, by its bytes);
//   Busca       the search: the document read and its plain text taken, without a layout;
//   Simples     a choice test's alternative: the bytes as the plain text of a plain-text box;
//   Trinta      thirty boxes of the same text on one screen, shown and painted at once;
//   TrintaAlternativas  thirty choice alternatives of the same text on one screen, each
//               within the share of the screen's texts the ones before it left;
//   Rotulos     thirty labels of the same text on one screen, within the same share;
//   Pecas       thirty pieces and gaps of drag exercises, within the same share;
//   Dica        the hint shown over an object: a label sized to its text;
//   TelaMista   one screen of every kind of box that shows a text (text boxes, choice
//               alternatives, labels, pieces), each within what the others left of the share.
#include "platform/controls/FxLabel.h"
#include "platform/controls/LimitesTexto.h"
#include "platform/controls/Painel3D.h"
#include "platform/controls/TextoRico.h"
#include "platform/vb/Cp1252.h"
#include "support/GeradorTextos.h"
#include "support/Medida.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <ctime>
#include <memory>
#include <vector>

namespace provatextos {

enum class Lugar { Tela, Alternativa, Busca, Simples, Trinta, TrintaAlternativas, Rotulos, Pecas, Dica, TelaMista };

inline const char* nomeLugar(Lugar l)
{
    switch (l) {
    case Lugar::Tela:
        return "screen text";
    case Lugar::Alternativa:
        return "exam alternative";
    case Lugar::Busca:
        return "search";
    case Lugar::Simples:
        return "choice alternative";
    case Lugar::Trinta:
        return "thirty boxes";
    case Lugar::TrintaAlternativas:
        return "thirty choice alternatives";
    case Lugar::Rotulos:
        return "thirty labels";
    case Lugar::Pecas:
        return "thirty drag pieces";
    case Lugar::Dica:
        return "hint";
    case Lugar::TelaMista:
        return "a screen of every kind of box";
    }
    return "?";
}

struct Resultado {
    qint64 cpuMs = 0;  // the processor time of the whole process
    qint64 ms = 0;     // the time on the clock
    qint64 picoMb = 0; // how far the peak resident memory rose
};

inline qint64 cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The text of a plain document as a lesson holds it: its own letters, or code page 1252.
inline QString textoSimples(const geradortextos::Documento& d)
{
    return d.utf8 ? QString::fromUtf8(d.dados) : vb::decodeCp1252(d.dados);
}

// Reads `d` at `lugar`; pictures are looked for in `figuras` (a folder holding "figura.png").
inline Resultado prova(const geradortextos::Documento& d, Lugar lugar, const QString& figuras)
{
    const controls::LocalizaFigura localiza = [&](const QString& nome) { return figuras + QLatin1Char('/') + nome; };
    Resultado r;
    const qint64 cpu0 = cpuMs();
    const Medida medida;
    switch (lugar) {
    case Lugar::Tela:
    case Lugar::Alternativa: {
        controls::TextoRico caixa;
        caixa.setLocalizaFigura(localiza);
        caixa.resize(lugar == Lugar::Tela ? 400 : 150, lugar == Lugar::Tela ? 300 : 60);
        caixa.show();
        caixa.LoadFromMemory(d.dados, lugar == Lugar::Tela ? d.formato : controls::formatoProprio);
        (void)caixa.document()->pageCount();
        (void)caixa.grab();
        break;
    }
    case Lugar::Busca: {
        QTextDocument doc;
        controls::carregaDocumento(d.dados, d.formato, doc, localiza);
        (void)doc.toPlainText();
        break;
    }
    case Lugar::Simples: {
        QPlainTextEdit caixa;
        caixa.resize(300, 60);
        caixa.show();
        caixa.setPlainText(controls::limitaTextoCorrido(textoSimples(d)));
        (void)caixa.grab();
        break;
    }
    case Lugar::TrintaAlternativas: {
        QWidget tela;
        tela.resize(1000, 600);
        const QString texto = textoSimples(d);
        std::vector<std::unique_ptr<QPlainTextEdit>> caixas;
        for (int i = 0; i < 30; ++i) {
            auto caixa = std::make_unique<QPlainTextEdit>(&tela);
            caixa->setGeometry((i % 6) * 160, (i / 6) * 110, 150, 100);
            caixa->setPlainText(controls::limitaTextoCorrido(texto, *caixa));
            caixas.push_back(std::move(caixa));
        }
        tela.show();
        (void)tela.grab();
        break;
    }
    case Lugar::Rotulos:
    case Lugar::Pecas:
    case Lugar::TelaMista: {
        QWidget tela;
        tela.resize(1000, 600);
        const QString texto = textoSimples(d);
        std::vector<std::unique_ptr<QWidget>> caixas;
        for (int i = 0; i < 30; ++i) {
            const int tipo = lugar == Lugar::Rotulos ? 0 : lugar == Lugar::Pecas ? 1 : i % 4;
            std::unique_ptr<QWidget> caixa;
            if (tipo == 0) {
                auto rotulo = std::make_unique<controls::FxLabel>(&tela);
                rotulo->setCaption(controls::limitaTextoCorrido(texto, *rotulo));
                caixa = std::move(rotulo);
            } else if (tipo == 1) {
                auto peca = std::make_unique<controls::Painel3D>(&tela);
                peca->setCaption(controls::limitaTextoCorrido(texto, *peca));
                caixa = std::move(peca);
            } else if (tipo == 2) {
                auto alternativa = std::make_unique<QPlainTextEdit>(&tela);
                alternativa->setPlainText(controls::limitaTextoCorrido(texto, *alternativa));
                caixa = std::move(alternativa);
            } else {
                auto rico = std::make_unique<controls::TextoRico>(&tela);
                rico->setLocalizaFigura(localiza);
                rico->LoadFromMemory(d.dados, d.formato);
                caixa = std::move(rico);
            }
            caixa->setGeometry((i % 6) * 160, (i / 6) * 110, 150, 100);
            caixas.push_back(std::move(caixa));
        }
        tela.show();
        (void)tela.grab();
        break;
    }
    case Lugar::Dica: {
        QWidget tela;
        tela.resize(1000, 600);
        controls::FxLabel dica(&tela);
        dica.setCaption(controls::limitaTextoCorrido(textoSimples(d), dica));
        // Sized to its text as the hint is measured.
        const QFontMetrics medida(dica.font());
        dica.resize(medida.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, dica.caption()).size());
        tela.show();
        (void)tela.grab();
        break;
    }
    case Lugar::Trinta: {
        QWidget tela;
        tela.resize(1000, 600);
        std::vector<std::unique_ptr<controls::TextoRico>> caixas;
        for (int i = 0; i < 30; ++i) {
            auto caixa = std::make_unique<controls::TextoRico>(&tela);
            caixa->setLocalizaFigura(localiza);
            caixa->setGeometry((i % 6) * 160, (i / 6) * 110, 150, 100);
            caixa->LoadFromMemory(d.dados, d.formato);
            caixas.push_back(std::move(caixa));
        }
        tela.show();
        (void)tela.grab();
        break;
    }
    }
    r.ms = medida.ms();
    r.picoMb = medida.picoMb();
    r.cpuMs = cpuMs() - cpu0;
    return r;
}

} // namespace provatextos
