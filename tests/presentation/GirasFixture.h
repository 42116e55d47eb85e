#pragma once
// Rotating pictures of both kinds over three pictures written into a temporary player's
// folder: red ("vermelho.bmp", read into the picture), green ("verde.png", handed to the
// effect control's FileName) and blue ("azul.bmp"). The remote names of a list are fetched
// by a recorded download that copies the blue picture into the download folder under the
// name the clicks look for.
#include "ApresentacaoFixture.h"

#include "loading/ArquivoWeb.h"
#include "model/ExeTela.h"
#include "model/Giras.h"
#include "model/Projeto.h"
#include "model/Tela.h"
#include "platform/paths/PathMapper.h"
#include "presentation/MostraExercicios.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

struct PastaGiras {
    QTemporaryDir pasta;
    paths::PathMapper mapa{pasta.path()};
    QString downloads = QDir(pasta.path()).filePath("baixados");
    QStringList pedidos; // downloads asked for: name, letter, screen code, prefix, index

    PastaGiras()
    {
        QDir().mkpath(downloads);
        for (const auto& [nome, cor] :
             {std::pair{"vermelho.bmp", Qt::red}, std::pair{"verde.png", Qt::green}, std::pair{"azul.bmp", Qt::blue}}) {
            QImage f(4, 4, QImage::Format_RGB32);
            f.fill(cor);
            f.save(pasta.filePath(nome));
        }
    }

    // The download service of the showing: the copy is the blue picture.
    QString baixa(const QString& nome, const QString& letra, const QString& codigo, const QString& prefixo,
                  int16_t indice)
    {
        pedidos << QString("%1 %2 %3 %4 %5").arg(nome, letra, codigo, prefixo).arg(indice);
        const QString local = NomeLocalArquivoWeb(downloads, nome, letra, codigo, prefixo, int32_t(indice));
        if (local.isEmpty())
            return local;
        QFile::remove(local);
        QFile::copy(pasta.filePath("azul.bmp"), local);
        return local;
    }

    static std::shared_ptr<ListaFiguras> lista(const QStringList& nomes)
    {
        auto l = std::make_shared<ListaFiguras>();
        for (int i = 0; i < nomes.size(); ++i)
            l->Add(static_cast<uint8_t>(i + 1), nomes.at(i));
        return l;
    }

    static LTgira& novaGira(EstadoModelo& m, int32_t resposta, const QStringList& nomes)
    {
        ColGiras::Campos c;
        c.nIndice = m.atual.colGiras->Count() + 1;
        c.nX = 1500 * c.nIndice; c.nY = 1500; c.largura = 1200; c.altura = 1200;
        c.objFig = lista(nomes);
        c.resposta = resposta;
        c.borda = 1;
        m.atual.colGiras->AddNew(c);
        return *m.atual.colGiras->Item(c.nIndice);
    }

    static LTgira_efeito& novaGiraEfeito(EstadoModelo& m, uint8_t resposta, const QStringList& nomes, uint8_t fig1,
                                         const PropriedadesFx& fx = {})
    {
        ColGirasEfeito::Campos c;
        c.nIndice = m.atual.colGirasEfeito->Count() + 1;
        c.nX = 1500 * c.nIndice; c.nY = 3000; c.largura = 1200; c.altura = 1200;
        c.objFig = lista(nomes);
        c.borda = 3;
        c.fig1 = fig1;
        c.resposta = resposta;
        c.efeitoFx = std::make_shared<PropriedadesFx>(fx);
        m.atual.colGirasEfeito->AddNew(c);
        return *m.atual.colGirasEfeito->Item(c.nIndice);
    }

    // Prepares the showing of the rotating pictures: the player's folder, the register of
    // the shown screen "tela1", the recorded download.
    void preparaMostra(Apresentacao& a)
    {
        a.ctx.mapa = &mapa;
        if (!a.modelo.objProjetoAtual)
            a.modelo.objProjetoAtual = std::make_shared<LTprojeto>();
        a.modelo.objExeTelaAtual = std::make_shared<ExeTela>();
        a.tela().codigo = "tela1";
        registraMostraExercicios(a.ctx);
        a.ctx.servicos.ObtemArquivoWeb = [this](const QString& nome, const QString& letra, const QString& codigo,
                                                const QString& prefixo, int16_t indice) {
            return baixa(nome, letra, codigo, prefixo, indice);
        };
    }

    // A record of the shown screen's register, as the screen's check leaves it.
    static void registraEscolha(EstadoModelo& m, uint8_t tipo, int32_t indice, uint8_t escolhida)
    {
        ExeObjeto e;
        e.tipoobj = tipo;
        e.indice = indice;
        e.feito = 1;
        m.objExeTelaAtual->ColExeObjetos->Add(e)->alternativa_selecionada = escolhida;
    }

    static QColor cor(const controls::FxImage& c)
    {
        return c.picture().isNull() ? QColor() : QColor(c.picture().pixel(1, 1));
    }
};
