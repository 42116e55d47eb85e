#pragma once
// A preview drawn from a project database made by ProjetoFixture: the screen
// list's box (4740 x 3360 twips on a 1024 x 768 display of 15 twips per pixel),
// the preview over it, and fakes at the real boundaries: the message box, the
// player's end, the downloads, the sound outputs and the film engines.
#include "loading/ContextoCarga.h"
#include "model/Modelo.h"
#include "navigation/Navegacao.h"
#include "navigation/PreviaTela.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Tag.h"
#include "support/ProjetoFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

struct Download {
    QString nome, letra, tela, prefixo;
    int indice = 0;
    bool operator==(const Download&) const = default;
};

class PreviaFixture : public ::testing::Test {
protected:
    PreviaFixture() { criaModelo(modelo, TamanhoDisplay {1024 * 15.0, 768 * 15.0, 15.0, 15.0}); }

    // The preview, made on first use over the project as filled so far.
    PreviaTela& previa()
    {
        if (!m_previa) {
            banco = projeto.openProject();
            carga = std::make_unique<ContextoCarga>(*banco, mapa, modelo, objetos, tabelas);
            carga->lExisteIE = lExisteIE;
            carga->servicos.encerraPlayer = [this] {
                ++encerrou;
            };
            carga->servicos.ObtemArquivoWeb = [this](const QString& nome, const QString& letra, const QString& tela,
                                                     const QString& prefixo, int indice) {
                downloads.push_back({nome, letra, tela, prefixo, indice});
                return baixado.value(nome);
            };
            nav = std::make_unique<ContextoNavegacao>(modelo, *carga, estado, dialogs);
            nav->servicos.exibeMensagem = [this](const QString& t) {
                mensagens << t;
            };
            superficie.resize(316, 224);
            m_previa = std::make_unique<PreviaTela>(*nav, superficie, PreviaTela::Fabricas {som(), filmes.fabrica()});
        }
        return *m_previa;
    }

    media::FabricaSaida som()
    {
        return [this](const QString& nome) {
            return std::make_unique<media::SaidaGravada>(nome, registroSom);
        };
    }

    // Clears and draws a screen, as the window does.
    PreviaTela& mostra(const QString& codigo)
    {
        PreviaTela& p = previa();
        p.apagar_Tela_();
        p.carregar_tela_(codigo);
        return p;
    }

    // A file in the player's folder.
    QString arquivo(const QString& nome, const QByteArray& dados = "x")
    {
        QFile f(QDir(projeto.folder()).filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
        return f.fileName();
    }

    // A picture file of one colour in the player's folder.
    QString figura(const QString& nome, const QColor& cor, QSize tamanho = {40, 30})
    {
        QImage img(tamanho, QImage::Format_RGB32);
        img.fill(cor);
        const QString caminho = QDir(projeto.folder()).filePath(nome);
        EXPECT_TRUE(img.save(caminho, "PNG"));
        return caminho;
    }

    void payloadFigura(const QString& tela, int tipo, int indice, const QString& nome, int posicao = 0)
    {
        projeto.addPayload("objimagem", tela, tipo, indice, {{"posicao", posicao}, {"arquivo", nome}});
    }

    // Two lists of columns joined; of two equal names the first counts.
    static db::Columns com(db::Columns a, const db::Columns& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    // The loaded elements of an array, in index order (the template left out).
    template <class T> static std::vector<T*> elementos(forms::ControlArray<T>& a)
    {
        std::vector<T*> r;
        for (int i : a.loadedIndices())
            if (i != 0)
                r.push_back(a[i]);
        return r;
    }

    ProjetoFixture projeto;
    paths::PathMapper mapa {projeto.folder()};
    std::unique_ptr<db::Database> banco;
    EstadoModelo modelo;
    ObjetosTela objetos;
    TabelasProjeto tabelas;
    EstadoNavegacao estado;
    forms::ScriptedDialogs dialogs;
    std::unique_ptr<ContextoCarga> carga;
    std::unique_ptr<ContextoNavegacao> nav;
    SuperficiePrevia superficie;
    bool lExisteIE = true;
    QStringList mensagens;
    int encerrou = 0;
    std::vector<Download> downloads;
    QMap<QString, QString> baixado; // remote name -> local copy ("" when it fails)
    std::shared_ptr<QStringList> registroSom = std::make_shared<QStringList>();
    media::FabricaGravada filmes;

private:
    std::unique_ptr<PreviaTela> m_previa;
};
